// Many threads loading, showing, subscribing and completing at once. Meant for the
// ThreadSanitizer build (the tsan preset), where any data race fails the run; in every build
// each load and each show must be answered exactly once.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/ads/house_network.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/ads/scripted_network.h"

namespace tracery::platform::ads {
namespace {

AdRequest emptyRequest() { return AdRequest::Builder().build(); }

struct Tally {
  std::atomic<int> loadsAsked{0}, loaded{0}, failedToLoad{0};
  std::atomic<int> showsAsked{0}, opened{0}, failedToShow{0}, closed{0}, earned{0};

  template <class Ad>
  void attach(Ad& ad) {
    ad.onAdLoaded().subscribe([this] { ++loaded; });
    ad.onAdFailedToLoad().subscribe([this](const AdError&) { ++failedToLoad; });
    ad.onAdOpening().subscribe([this] { ++opened; });
    ad.onAdFailedToShow().subscribe([this](const AdError&) { ++failedToShow; });
    ad.onAdClosed().subscribe([this] { ++closed; });
    if constexpr (requires { ad.onUserEarnedReward(); }) {
      ad.onUserEarnedReward().subscribe([this](const Reward&) { ++earned; });
    }
  }
};

// What the game side does: one interstitial used again and again, and a rewarded advert
// that is replaced by a new one now and then (the old one still completing), under a mutex
// around the Counted owner as the game's manager keeps it.
class GameSide {
 public:
  GameSide(Tally& tally, const platform::Counted<AdNetwork>& network)
      : tally_(tally), network_(network), interstitial_("unit", network) {
    tally_.attach(interstitial_);
    replaceRewarded();
  }

  void step(std::mt19937& rng) {
    switch (rng() % 6) {
      case 0: replaceRewarded(); break;
      case 1: ++tally_.loadsAsked; interstitial_.loadAd(emptyRequest()); break;
      case 2: ++tally_.loadsAsked; rewarded()->loadAd(emptyRequest()); break;
      case 3: ++tally_.showsAsked; interstitial_.show(); break;
      case 4: ++tally_.showsAsked; rewarded()->show(); break;
      default: {
        // Subscribing and querying while events are raised elsewhere.
        auto token = interstitial_.onAdLoaded().subscribe([] {});
        (void)rewarded()->isLoaded();
        interstitial_.onAdLoaded().unsubscribe(token);
      }
    }
  }

 private:
  platform::Counted<RewardedAd> rewarded() {
    std::lock_guard lock(mutex_);
    return rewarded_;
  }
  void replaceRewarded() {
    auto fresh = platform::makeCounted<RewardedAd>("unit", network_);
    tally_.attach(*fresh);
    ++tally_.loadsAsked;
    fresh->loadAd(emptyRequest());
    std::lock_guard lock(mutex_);
    rewarded_ = std::move(fresh);
  }

  Tally& tally_;
  platform::Counted<AdNetwork> network_;
  InterstitialAd interstitial_;
  std::mutex mutex_;
  platform::Counted<RewardedAd> rewarded_;
};

void runThreads(int count, const std::function<void(int)>& body) {
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i) threads.emplace_back(body, i);
  for (auto& t : threads) t.join();
}

TEST(AdsStress, ScriptedNetworkUnderConcurrentLoadsShowsAndCompletions) {
  Tally tally;
  auto network = platform::makeCounted<ScriptedNetwork>();
  GameSide game(tally, network);
  constexpr int kSteps = 400;

  runThreads(5, [&](int id) {
    std::mt19937 rng(static_cast<unsigned>(id) * 7919u + 1u);
    for (int i = 0; i < kSteps; ++i) {
      if (id < 2) {
        game.step(rng);
        continue;
      }
      // The test's side: complete, fail, reward and close in shuffled orders; asking for
      // what is not there is an error the network reports, and is ignored here.
      AdFormat format = rng() % 2 ? AdFormat::Interstitial : AdFormat::Rewarded;
      try {
        switch (rng() % 5) {
          case 0: case 1: network->loadOk(format); break;
          case 2: network->loadFail(format); break;
          case 3: network->reward(); break;
          default: network->close(); break;
        }
      } catch (const std::logic_error&) {
      }
    }
  });

  // Settle: answer every pending load, close what is on screen.
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    while (network->pendingLoads(format) > 0) network->loadOk(format);
  }
  if (network->showing()) network->close();

  EXPECT_EQ(tally.loaded + tally.failedToLoad, tally.loadsAsked.load());
  EXPECT_EQ(tally.opened + tally.failedToShow, tally.showsAsked.load());
  EXPECT_EQ(tally.closed, tally.opened.load());
  EXPECT_LE(tally.opened, tally.loaded.load()) << "nothing shows without a completed load";
  EXPECT_GT(tally.opened, 0);
}

// Polls until `done` holds; generous, since this only waits for the network's thread.
template <class Pred>
bool eventually(Pred done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(AdsStress, HouseNetworkThreadAgainstGameAndInputThreads) {
  Tally tally;
  auto network = platform::makeCounted<HouseNetwork>(HouseNetworkSettings{0.0, 0.5, 3});
  GameSide game(tally, network);
  constexpr int kSteps = 1500;

  runThreads(4, [&](int id) {
    std::mt19937 rng(static_cast<unsigned>(id) * 104729u + 5u);
    for (int i = 0; i < kSteps; ++i) {
      if (id < 3) {
        game.step(rng);
        continue;
      }
      // A backend drawing and feeding taps while the game runs.
      (void)network->overlay();
      (void)network->banner();
      if (rng() % 3 == 0) network->pressClose();
      if (rng() % 3 == 0) network->tap(0.9, 0.06);
    }
  });

  ASSERT_TRUE(eventually([&] {
    return tally.loaded + tally.failedToLoad == tally.loadsAsked &&
           tally.opened + tally.failedToShow == tally.showsAsked;
  }));
  // An interstitial left on screen closes once its close control works (1.5 s after it showed).
  ASSERT_TRUE(eventually([&] {
    network->pressClose();
    return tally.closed == tally.opened;
  }));
  EXPECT_GT(tally.opened, 0);
}

}  // namespace
}  // namespace tracery::platform::ads
