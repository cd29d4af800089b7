// The ads manager where scripts cannot reach: which thread does what, the order of set-up as
// the SDK sees it, the events it leaves alone, late and repeated events, and its lifetime
// against events still arriving.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ads/ad_network_setup.h"
#include "ads/ads_fixture.h"
#include "platform/ads/ad_units.h"
#include "platform/ads/house_network.h"
#include "platform/ads/request_configuration.h"
#include "platform/ads/scripted_network.h"
#include "platform/game_object.h"

namespace tracery::testing {
namespace {

namespace ads = platform::ads;
using ads::AdFormat;
using ads::MobileAds;

const ads::AdError kNoFill{ads::AdErrorCode::NoFill, "No fill."};
const ads::Reward kReward{"skip", 1};

using AdsManagerTest = AdsFixture;

TEST_F(AdsManagerTest, SetUpAsksTheSdkInOrderAndSubscribesOnlyTheHandledEvents) {
  MobileAds::setRequestConfiguration(
      ads::RequestConfiguration::Builder().setTagForChildDirectedTreatment(ads::TagForChildDirectedTreatment::True).build());
  AdsManager::Instance();
  EXPECT_TRUE(network->calls().empty()) << "creating the manager does not set it up";
  hw.frames(1);

  // The banner loads before the configuration is set, the rewarded advert and interstitial after.
  EXPECT_EQ(network->calls(), (std::vector<std::string>{"init", "load banner (tagged)", "init", "load rewarded",
                                                        "load interstitial"}));
  EXPECT_EQ(MobileAds::requestConfiguration().tagForChildDirectedTreatment(),
            ads::TagForChildDirectedTreatment::Unspecified);

  auto banner = onlyPending(AdFormat::Banner);
  auto interstitial = onlyPending(AdFormat::Interstitial);
  auto rewarded = onlyPending(AdFormat::Rewarded);
  ASSERT_TRUE(banner && interstitial && rewarded);
  EXPECT_EQ(banner->position(), ads::AdPosition::Bottom);
  EXPECT_EQ(banner->adUnit(), ads::bannerAdUnit());
  EXPECT_EQ(interstitial->adUnit(), ads::interstitialAdUnit());
  EXPECT_EQ(rewarded->adUnit(), ads::rewardedAdUnit());

  struct Subscribed {
    const char* what;
    std::size_t count;
    std::size_t expected;
  };
  const Subscribed table[] = {
      {"banner loaded", banner->loaded.subscriberCount(), 0},
      {"banner failed to load", banner->failedToLoad.subscriberCount(), 0},
      {"interstitial loaded", interstitial->loaded.subscriberCount(), 1},  // ends a retry chain
      {"interstitial failed to load", interstitial->failedToLoad.subscriberCount(), 1},
      {"interstitial opening", interstitial->opening.subscriberCount(), 0},
      {"interstitial closed", interstitial->closed.subscriberCount(), 1},
      {"interstitial failed to show", interstitial->failedToShow.subscriberCount(), 0},
      {"rewarded loaded", rewarded->loaded.subscriberCount(), 1},
      {"rewarded failed to load", rewarded->failedToLoad.subscriberCount(), 1},
      {"rewarded opening", rewarded->opening.subscriberCount(), 0},
      {"rewarded closed", rewarded->closed.subscriberCount(), 1},
      {"rewarded earned", rewarded->earnedReward.subscriberCount(), 1},
      {"rewarded failed to show", rewarded->failedToShow.subscriberCount(), 0},
  };
  for (const Subscribed& row : table) EXPECT_EQ(row.count, row.expected) << row.what;

  EXPECT_EQ(logged(), (std::vector<std::string>{"AdsManager.Instance call", "Requesting Rewarded Ad."}));
}

TEST_F(AdsManagerTest, LoadedAndClosedWaitForTheNextFrameWhileARewardCountsAtOnce) {
  AdsManager& manager = setUpManager();
  GameManager::Instance().setCurrentLevel(3);
  auto rewarded = onlyPending(AdFormat::Rewarded);

  fromOtherThread([&] { rewarded->deliverLoaded(); });
  EXPECT_FALSE(manager.isRewardedAdsLoaded) << "handed to the main thread, not yet run";
  hw.frames(1);
  EXPECT_TRUE(manager.isRewardedAdsLoaded);

  manager.ShowRewardedAd();
  ASSERT_EQ(network->takeShowing(), std::vector{rewarded});
  // The close comes first and the reward after it, both before the main thread handles the
  // close: the reward is seen.
  fromOtherThread([&] { rewarded->deliverClosed(); });
  fromOtherThread([&] { rewarded->deliverEarnedReward(kReward); });
  EXPECT_EQ(currentLevel(), 3);
  EXPECT_TRUE(network->takePending(AdFormat::Rewarded).empty()) << "the new request is the main thread's";
  hw.frames(1);
  EXPECT_EQ(currentLevel(), 4);
  EXPECT_FALSE(manager.isRewardedAdsLoaded);
  EXPECT_EQ(network->takePending(AdFormat::Rewarded).size(), 1u);
}

TEST_F(AdsManagerTest, OneAdvertsRewardSkipsOnceHoweverOftenAndLateItIsReported) {
  AdsManager& manager = setUpManager();
  GameManager::Instance().setCurrentLevel(3);

  auto first = onlyPending(AdFormat::Rewarded);
  fromOtherThread([&] { first->deliverLoaded(); });
  hw.frames(1);
  manager.ShowRewardedAd();
  fromOtherThread([&] { first->deliverEarnedReward(kReward); });
  fromOtherThread([&] { first->deliverEarnedReward(kReward); });
  fromOtherThread([&] { first->deliverClosed(); });
  hw.frames(1);
  EXPECT_EQ(currentLevel(), 4);

  // The same advert reports its reward again after the skip: it was granted already.
  fromOtherThread([&] { first->deliverEarnedReward(kReward); });
  hw.frames(1);

  auto second = onlyPending(AdFormat::Rewarded);
  ASSERT_NE(second, first);
  fromOtherThread([&] { second->deliverLoaded(); });
  hw.frames(1);
  manager.ShowRewardedAd();
  fromOtherThread([&] { second->deliverClosed(); });
  hw.frames(1);
  EXPECT_EQ(currentLevel(), 4) << "closed without a reward of its own";
}

// A failed load is retried at once the first time, then after 1 s, 2 s, ... on the network's
// timer, always on the delivering thread; requests made while a retry waits join it, a late
// repeat of an answered failure starts nothing, and a completed load starts the count again.
TEST_F(AdsManagerTest, FailedLoadsAreRetriedAtOnceThenAfterGrowingWaits) {
  AdsManager& manager = setUpManager();
  auto interstitial = onlyPending(AdFormat::Interstitial);
  auto rewarded = onlyPending(AdFormat::Rewarded);
  auto failBoth = [&] {
    // No frame runs in between: whatever follows is the delivering thread's.
    fromOtherThread([&] { interstitial->deliverFailedToLoad(kNoFill); });
    fromOtherThread([&] { rewarded->deliverFailedToLoad(kNoFill); });
  };
  auto waits = [&] {
    std::vector<double> seconds;
    for (const auto& t : network->takeTimed()) seconds.push_back(t.seconds);
    return seconds;
  };
  auto takeNewRewarded = [&] {
    auto fresh = onlyPending(AdFormat::Rewarded);
    EXPECT_NE(fresh, rewarded) << "each attempt is a new rewarded advert";
    if (fresh) rewarded = fresh;
  };

  failBoth();
  EXPECT_EQ(network->takePending(AdFormat::Interstitial), std::vector{interstitial}) << "at once, the same object";
  takeNewRewarded();
  EXPECT_TRUE(waits().empty());

  const platform::Counted<ads::Advert> firstFailed = rewarded;
  for (double wait : {1.0, 2.0, 4.0}) {
    failBoth();
    EXPECT_TRUE(network->takePending(AdFormat::Interstitial).empty());
    EXPECT_TRUE(network->takePending(AdFormat::Rewarded).empty());
    auto timers = network->takeTimed();
    ASSERT_EQ(timers.size(), 2u) << "one retry per format";
    EXPECT_EQ(timers[0].seconds, wait);
    EXPECT_EQ(timers[1].seconds, wait);

    // Requests while the retries wait join them; so does a late repeat of the failure.
    manager.LoadInterstitial();
    manager.RequestAndLoadRewardedAd();
    fromOtherThread([&] { firstFailed->deliverFailedToLoad(kNoFill); });
    EXPECT_TRUE(network->takePending(AdFormat::Interstitial).empty());
    EXPECT_TRUE(network->takePending(AdFormat::Rewarded).empty());
    EXPECT_TRUE(waits().empty());

    for (auto& t : timers) fromOtherThread(t.event);
    EXPECT_EQ(network->takePending(AdFormat::Interstitial), std::vector{interstitial});
    takeNewRewarded();
  }

  // Both load; the next failures in a row start from the beginning: at once, then 1 s.
  fromOtherThread([&] { interstitial->deliverLoaded(); });
  fromOtherThread([&] { rewarded->deliverLoaded(); });
  hw.frames(1);
  ASSERT_TRUE(manager.isRewardedAdsLoaded);
  manager.ShowInterstitialAds();
  manager.ShowRewardedAd();
  ASSERT_EQ(network->takeShowing().size(), 2u);
  fromOtherThread([&] { interstitial->deliverClosed(); });
  fromOtherThread([&] { rewarded->deliverClosed(); });
  hw.frames(1);
  EXPECT_EQ(network->takePending(AdFormat::Interstitial), std::vector{interstitial});
  takeNewRewarded();
  failBoth();
  EXPECT_EQ(network->takePending(AdFormat::Interstitial), std::vector{interstitial});
  takeNewRewarded();
  failBoth();
  EXPECT_EQ(waits(), (std::vector<double>{1, 1}));

  const auto lines = logged();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Requesting Rewarded Ad."), 7) << "one line per attempt";
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("AdsManager line", 0) == 0; }),
            0);
}

// A handler that needs the network after it was uninstalled reports why to the network (which
// logs it) and leaves no load or retry in flight: once a network is back, requests load again.
TEST_F(AdsManagerTest, AHandlerWithoutANetworkReportsWhyAndLeavesNothingInFlight) {
  AdsManager& manager = setUpManager();
  auto interstitial = onlyPending(AdFormat::Interstitial);
  auto rewarded = onlyPending(AdFormat::Rewarded);
  ads::MobileAds::setNetwork(nullptr);
  ads::HandlerFailure first, second;
  fromOtherThread([&] { first = rewarded->deliverFailedToLoad(kNoFill); });  // retried at once
  EXPECT_EQ(first, "no advertising network is installed for a new rewarded");
  fromOtherThread([&] { interstitial->deliverFailedToLoad(kNoFill); });  // retried at once, on its advert
  EXPECT_EQ(network->takePending(AdFormat::Interstitial), std::vector{interstitial});
  fromOtherThread([&] { second = interstitial->deliverFailedToLoad(kNoFill); });  // a retry needs a timer
  EXPECT_EQ(second, "no advertising network is installed");
  EXPECT_TRUE(network->takeTimed().empty());

  ads::MobileAds::setNetwork(network);
  manager.RequestAndLoadRewardedAd();
  manager.LoadInterstitial();
  EXPECT_EQ(network->takePending(AdFormat::Rewarded).size(), 1u) << "the abandoned load is not in flight";
  EXPECT_EQ(network->takePending(AdFormat::Interstitial), std::vector{interstitial}) << "nor the unscheduled retry";
}

TEST_F(AdsManagerTest, ADestroyedManagerIgnoresItsAdvertsAndTheNextOneSetsUpAgain) {
  AdsManager& manager = setUpManager();
  auto interstitial = onlyPending(AdFormat::Interstitial);
  auto rewarded = onlyPending(AdFormat::Rewarded);
  fromOtherThread([&] { rewarded->deliverLoaded(); });
  hw.frames(1);
  manager.ShowRewardedAd();
  fromOtherThread([&] { rewarded->deliverEarnedReward(kReward); });

  hw.world().destroy(manager.gameObject());
  hw.frames(1);  // gone at the end of this frame
  EXPECT_FALSE(MobileAds::runOnMainThread([] {})) << "the dispatcher is disconnected";

  const std::size_t linesBefore = logged().size();
  fromOtherThread([&] {
    rewarded->deliverClosed();
    rewarded->deliverFailedToLoad(kNoFill);
    interstitial->deliverFailedToLoad(kNoFill);
    interstitial->deliverClosed();
  });
  hw.frames(2);
  EXPECT_EQ(logged().size(), linesBefore);
  EXPECT_TRUE(network->takePending(AdFormat::Rewarded).empty());
  EXPECT_TRUE(network->takePending(AdFormat::Interstitial).empty());
  EXPECT_EQ(currentLevel(), 0) << "the earned reward of a manager that is gone skips nothing";

  AdsManager& again = setUpManager();
  EXPECT_EQ(hw.world().findAll("_AdsManager").size(), 1u);
  EXPECT_TRUE(MobileAds::runOnMainThread([] {}));
  EXPECT_EQ(network->takePending(AdFormat::Rewarded).size(), 1u) << "set up anew";
  EXPECT_EQ(network->takePending(AdFormat::Interstitial).size(), 1u);
  EXPECT_FALSE(again.isRewardedAdsLoaded);
}

// Run under ASan and TSan: events keep arriving on several threads while the manager, or
// its whole world, goes away.
TEST_F(AdsManagerTest, EventsArrivingWhileTheManagerIsDestroyedTouchNothingFreed) {
  std::atomic<int> failures{0};
  for (int round = 0; round < 40; ++round) {
    auto world = std::make_unique<platform::HeadlessWorld>();
    AdsManager& manager = AdsManager::Instance();
    world->frames(1);
    std::vector<platform::Counted<ads::Advert>> adverts = network->takePending(AdFormat::Rewarded);
    for (auto& a : network->takePending(AdFormat::Interstitial)) adverts.push_back(a);

    // The senders run until the manager and its world are gone, and a little beyond.
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
      senders.emplace_back([&, t] {
        try {
          for (int i = t; !stop.load(); ++i) {
            auto& a = adverts[static_cast<std::size_t>(i) % adverts.size()];
            switch (i % 4) {
              case 0: a->deliverLoaded(); break;
              case 1: a->deliverFailedToLoad(kNoFill); break;
              case 2: a->deliverEarnedReward(kReward); break;
              default: a->deliverClosed(); break;
            }
            ++sent;
          }
        } catch (...) {
          ++failures;
        }
      });
    }
    auto waitForEvents = [&](int more) {
      for (const int until = sent.load() + more; sent.load() < until;) std::this_thread::yield();
    };
    waitForEvents(20);
    world->frames(1);
    if (round % 2 == 0) {
      world->world().destroy(manager.gameObject());
      waitForEvents(20);
      world->frames(1);
    }
    waitForEvents(20);
    world.reset();
    waitForEvents(20);
    stop = true;
    for (auto& s : senders) s.join();
    network->takePending(AdFormat::Rewarded);
    network->takePending(AdFormat::Interstitial);
    network->takePending(AdFormat::Banner);
    network->takeShowing();
    network->takeDeferred();
  }
  EXPECT_EQ(failures.load(), 0) << "no handler failed: a manager that is gone queues nothing";
}

TEST_F(AdsManagerTest, TheEndOfTheWorldDisconnectsTheDispatcher) {
  platform::Counted<ads::Advert> rewarded;
  {
    platform::HeadlessWorld world;
    AdsManager::Instance();
    world.frames(1);
    rewarded = network->takePending(AdFormat::Rewarded).back();
    EXPECT_TRUE(MobileAds::runOnMainThread([] {}));
  }
  EXPECT_FALSE(MobileAds::runOnMainThread([] {}));
  EXPECT_NO_THROW(fromOtherThread([&] {
    rewarded->deliverLoaded();
    rewarded->deliverClosed();
  })) << "a late event of a manager whose world is gone is dropped";
}

TEST_F(AdsManagerTest, WithNoNetworkInstalledAScriptedOneIsUsed) {
  MobileAds::setNetwork(nullptr);
  AdsManager& manager = setUpManager();
  const auto installed = MobileAds::network();
  auto* scripted = dynamic_cast<ads::ScriptedNetwork*>(installed.get());
  ASSERT_TRUE(scripted);
  EXPECT_EQ(scripted->record(), (std::vector<std::string>{"init", "load banner", "init", "load rewarded",
                                                          "load interstitial"}));
  scripted->loadOk(AdFormat::Rewarded);
  hw.frames(1);
  EXPECT_TRUE(manager.isRewardedAdsLoaded);
  EXPECT_FALSE(AdNetworkSetup::ensureInstalled()) << "an installed network stays";
}

// The house network pumped (as in the browser): events arrive inside advance(), on the
// caller's thread; the whole rewarded cycle, watched through, skips the level.
TEST_F(AdsManagerTest, AWatchedHouseAdvertSkipsTheLevel) {
  auto house = AdNetworkSetup::installHouse({}, ads::HouseNetwork::Mode::Pumped);
  AdsManager& manager = setUpManager();
  GameManager::Instance().setCurrentLevel(9);
  house->advance(0.8);
  hw.frames(1);
  ASSERT_TRUE(manager.isRewardedAdsLoaded);
  ASSERT_TRUE(manager.isInterstitialRedy());

  manager.ShowRewardedAd();
  ASSERT_TRUE(house->overlay());
  house->advance(ads::HouseNetwork::kRewardCountdown);
  EXPECT_TRUE(house->overlay()->rewardEarned);
  ASSERT_TRUE(house->pressClose());
  house->advance(0);
  hw.frames(1);
  EXPECT_EQ(currentLevel(), 10);
  EXPECT_FALSE(manager.isRewardedAdsLoaded);
  house->advance(0.8);
  hw.frames(1);
  EXPECT_TRUE(manager.isRewardedAdsLoaded);

  for (const std::string& line : logged()) {
    for (const std::string* unit : {&ads::bannerAdUnit(), &ads::interstitialAdUnit(), &ads::rewardedAdUnit()}) {
      EXPECT_EQ(line.find(*unit), std::string::npos) << "an ad unit was logged: " << line;
    }
  }
}

// The house network fills no interstitial for 120 s after one closed; the ads manager's
// retries, spreading out meanwhile, have the next one ready within a wait of that.
TEST_F(AdsManagerTest, APacedInterstitialIsReadyAgainSoonAfterThePacing) {
  auto house = AdNetworkSetup::installHouse({}, ads::HouseNetwork::Mode::Pumped);
  AdsManager& manager = setUpManager();
  house->advance(0.8);
  ASSERT_TRUE(manager.isInterstitialRedy());
  manager.ShowInterstitialAds();
  house->advance(ads::HouseNetwork::kInterstitialCloseDelay + 0.01);
  ASSERT_TRUE(house->pressClose());
  double sinceClose = 0;
  int events = 0;
  while (!manager.isInterstitialRedy() && sinceClose < 300) {
    const double wait = house->secondsUntilNextEvent().value_or(1);
    house->advance(wait);
    sinceClose += wait;
    ++events;
  }
  // Attempts at 0, 0.8, 2.6, 5.4, 10.2, 19, 35.8, 68.6 s (each answered 0.8 s later, then
  // waits of 1, 2, 4, ... s), and at 129.4 s the first past the pacing, loaded 0.8 s later.
  EXPECT_NEAR(sinceClose, 130.2, 1e-6);
  EXPECT_LT(events, 30) << "a handful of attempts, not a loop";
}

}  // namespace
}  // namespace tracery::testing
