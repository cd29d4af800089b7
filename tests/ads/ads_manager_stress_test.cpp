// Thousands of rewarded cycles with the SDK's events arriving on several threads in shuffled
// orders (repeated rewards, replaced adverts completing late, interstitial traffic) while the
// main thread asks for loads and shows and runs frames. Meant for the ThreadSanitizer build,
// where any data race fails the run; in every build a close must skip the level exactly when
// a reward was reported since the last skip, and never twice for one reward.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "ads/ads_fixture.h"

namespace tracery::testing {
namespace {

namespace ads = platform::ads;
using ads::AdFormat;
using AdvertPtr = platform::Counted<ads::Advert>;

constexpr int kCycles = 2000;
constexpr int kThreads = 4;
constexpr int kLevel = 10;

const ads::AdError kNoFill{ads::AdErrorCode::NoFill, "No fill."};
const ads::Reward kReward{"skip", 1};

// A few delivering threads sharing one queue: events posted together run concurrently, in
// whatever order the threads take them.
class Deliverers {
 public:
  explicit Deliverers(int count) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { loop(); });
  }
  ~Deliverers() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    for (auto& t : threads_) t.join();
  }

  void post(std::vector<std::function<void()>> events) {
    {
      std::lock_guard lock(mutex_);
      for (auto& e : events) queue_.push_back(std::move(e));
      unfinished_ += events.size();
    }
    work_.notify_all();
  }
  bool idle() {
    std::lock_guard lock(mutex_);
    return unfinished_ == 0;
  }
  void wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return unfinished_ == 0; });
  }
  int failures() const { return failures_; }

 private:
  void loop() {
    for (;;) {
      std::function<void()> event;
      {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        event = std::move(queue_.front());
        queue_.pop_front();
      }
      try {
        event();
      } catch (...) {
        std::lock_guard lock(mutex_);
        ++failures_;
      }
      event = nullptr;  // lets go of the advert it held, off the lock
      std::lock_guard lock(mutex_);
      if (--unfinished_ == 0) done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::deque<std::function<void()>> queue_;
  std::size_t unfinished_ = 0;
  int failures_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

class AdsManagerStress : public AdsFixture {
 protected:
  AdsManagerStress() { network->stopRecording(); }

  template <class Fn>
  static std::function<void()> on(const AdvertPtr& advert, Fn fn) {
    return [advert, fn] { fn(*advert); };
  }
  static void loaded(ads::Advert& a) { a.deliverLoaded(); }
  static void failed(ads::Advert& a) { a.deliverFailedToLoad(kNoFill); }
  static void closed(ads::Advert& a) { a.deliverClosed(); }
  static void earned(ads::Advert& a) { a.deliverEarnedReward(kReward); }

  // Interstitial traffic and the rewarded adverts waiting for an answer, answered in a
  // random mix (a failed rewarded load makes the delivering thread request a new advert,
  // at once or on the timer, replacing whichever is current).
  std::vector<std::function<void()>> background(bool mayFail) {
    std::vector<std::function<void()>> events;
    for (auto& a : network->takePending(AdFormat::Rewarded)) {
      events.push_back(on(a, mayFail && rng() % 3 == 0 ? failed : loaded));
    }
    for (auto& a : network->takePending(AdFormat::Interstitial)) {
      events.push_back(on(a, rng() % 2 ? failed : loaded));
    }
    for (auto& a : network->takeShowing()) {
      if (a->format() == AdFormat::Interstitial) events.push_back(on(a, closed));
      else shownElsewhere.push_back(a);
    }
    for (auto& e : network->takeDeferred()) events.push_back(std::move(e));
    // The manager's retries after failures in a row: their waits pass at once here.
    for (auto& t : network->takeTimed()) events.push_back(std::move(t.event));
    return events;
  }

  // What the main thread does while events arrive: frames, loads, shows and queries.
  void mainThreadChurn(AdsManager& m, Deliverers& d, bool mayShowRewarded) {
    do {
      switch (rng() % 8) {
        case 0: m.LoadInterstitial(); break;
        case 1: (void)m.isInterstitialRedy(); break;
        case 2: m.ShowInterstitialAds(); break;
        case 3: m.RequestAndLoadRewardedAd(); break;
        case 4: (void)m.isRewardedAdsLoaded.load(); break;
        case 5: m.ShowBannerAds(); break;
        case 6:
          if (mayShowRewarded) m.ShowRewardedAd();
          break;
        default: hw.frames(1);
      }
    } while (!d.idle());
  }

  void post(Deliverers& d, std::vector<std::function<void()>> events) {
    std::shuffle(events.begin(), events.end(), rng);
    d.post(std::move(events));
  }

  std::mt19937 rng{20240607};
  // Rewarded adverts that went on screen outside a cycle's own show; closed unrewarded.
  std::vector<AdvertPtr> shownElsewhere;
};

TEST_F(AdsManagerStress, EveryCloseSkipsExactlyWhenItsAdvertReportedAReward) {
  AdsManager& m = setUpManager();
  Deliverers deliverers(kThreads);
  int skips = 0, expectedSkips = 0;

  for (int cycle = 0; cycle < kCycles; ++cycle) {
    GameManager::Instance().setCurrentLevel(kLevel);

    // Loading: late and current adverts complete or fail in any order, concurrently with
    // the main thread's requests and shows.
    post(deliverers, background(true));
    mainThreadChurn(m, deliverers, true);

    // Settle until the current advert has loaded: answer every waiting load, close what went
    // on screen unrewarded, and let the main thread take its hand-overs.
    for (int round = 0;; ++round) {
      ASSERT_LT(round, 100) << "cycle " << cycle << " never settled";
      deliverers.wait();
      hw.frames(1);
      std::vector<std::function<void()>> events = background(false);
      for (auto& a : std::exchange(shownElsewhere, {})) events.push_back(on(a, closed));
      if (events.empty() && m.isRewardedAdsLoaded) break;
      post(deliverers, std::move(events));
    }
    ASSERT_EQ(hw.prefs().getInt("CurrentLevel", 0), kLevel) << "cycle " << cycle << ": a close without a reward skipped";

    // Showing: the current advert goes on screen.
    m.ShowRewardedAd();
    std::vector<AdvertPtr> onScreen = network->takeShowing();
    ASSERT_EQ(onScreen.size(), 1u) << "cycle " << cycle;
    const AdvertPtr shown = onScreen.front();
    ASSERT_EQ(shown->format(), AdFormat::Rewarded);

    // 0 to 3 reports of the reward, from several threads at once, all before the close.
    const int rewards = static_cast<int>(rng() % 4);
    std::vector<std::function<void()>> reports;
    for (int i = 0; i < rewards; ++i) reports.push_back(on(shown, earned));
    post(deliverers, std::move(reports));
    deliverers.wait();

    // The close, with repeats of the reward arriving after it, and other traffic: new
    // rewarded adverts requested now (each replacing the one before) complete or fail while
    // the close is handled, and the main thread keeps asking meanwhile.
    for (int i = static_cast<int>(rng() % 3); i > 0; --i) m.RequestAndLoadRewardedAd();
    std::vector<std::function<void()>> events = background(true);
    events.push_back(on(shown, closed));
    if (rewards > 0) {
      for (int i = static_cast<int>(rng() % 3); i > 0; --i) events.push_back(on(shown, earned));
    }
    post(deliverers, std::move(events));
    mainThreadChurn(m, deliverers, true);
    deliverers.wait();
    hw.frames(2);

    const int skipped = hw.prefs().getInt("CurrentLevel", 0) - kLevel;
    ASSERT_TRUE(skipped == 0 || skipped == 1) << "cycle " << cycle << ": skipped " << skipped << " levels";
    ASSERT_EQ(skipped, rewards > 0 ? 1 : 0) << "cycle " << cycle << " with " << rewards << " reward reports";
    skips += skipped;
    expectedSkips += rewards > 0 ? 1 : 0;

    if (cycle % 100 == 0) platform::Log::get().clear();
  }

  EXPECT_EQ(skips, expectedSkips);
  EXPECT_GT(skips, kCycles / 2) << "the random mix should earn most rewards";
  EXPECT_EQ(deliverers.failures(), 0);
}

}  // namespace
}  // namespace tracery::testing
