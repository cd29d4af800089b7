// The ads manager against a network that fails every load at once (a phone offline), on the
// scripted network's clock: when the attempts come over ten minutes, that a completed load
// starts the waits again, and that visits to the main menu never start a second chain.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "platform/ads/ad_types.h"
#include "scenes/screen_fixture.h"

namespace tracery::testing {
namespace {

using platform::ads::AdFormat;

// Attempt times of one chain of failures in a row from 0 s: the first retry at once, then
// waits of 1, 2, 4, ... 32 s, then 60 s each.
const std::vector<double> kTenMinutes = {0, 0, 1, 3, 7, 15, 31, 63, 123, 183, 243, 303, 363, 423, 483, 543};

class AdsRetrySchedule : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    network->setListener([this](const std::string& line) {
      std::lock_guard lock(mutex);
      if (line == "load interstitial") interstitialAt.push_back(now);
      if (line == "load rewarded") rewardedAt.push_back(now);
    });
  }
  void TearDown() override {
    network->setListener(nullptr);
    ScreenTest::TearDown();
  }

  // Every load waiting fails, and every retry made at once fails too (a few at most: more
  // would be retries in a tight loop).
  void failEverything() {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      for (int failed = 0; network->pendingLoads(format) > 0; ++failed) {
        ASSERT_LT(failed, 10) << "loads of " << platform::ads::adFormatName(format) << " retried in a tight loop";
        network->loadFail(format);
      }
    }
  }
  // The network's clock moves on to `until`, event by event, every load failing as it comes.
  void offlineUntil(double until) {
    failEverything();
    for (auto wait = network->secondsUntilNextEvent(); wait && now + *wait <= until;
         wait = network->secondsUntilNextEvent()) {
      advance(*wait);
      failEverything();
    }
    advance(until - now);
  }
  void advance(double seconds) {
    {
      std::lock_guard lock(mutex);
      now += seconds;
    }
    network->advance(seconds);
  }
  std::vector<double> times(const std::vector<double>& all) {
    std::lock_guard lock(mutex);
    return all;
  }
  static std::vector<double> upTo(double last) {
    std::vector<double> out;
    std::copy_if(kTenMinutes.begin(), kTenMinutes.end(), std::back_inserter(out), [&](double t) { return t <= last; });
    return out;
  }

  std::mutex mutex;
  double now = 0;
  std::vector<double> interstitialAt, rewardedAt;
};

TEST_F(AdsRetrySchedule, TenMinutesOfFailuresMakeSixteenAttemptsPerFormat) {
  AdsManager& manager = AdsManager::Instance();
  hw.frames(1);  // set-up
  offlineUntil(600);
  EXPECT_EQ(times(interstitialAt), kTenMinutes);
  EXPECT_EQ(times(rewardedAt), kTenMinutes);
  const auto lines = platform::Log::get().lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Requesting Rewarded Ad."), 16) << "one line per attempt";

  // Back on line: the next attempts load. Failures after that start from the beginning.
  offlineUntil(602.5);
  advance(*network->secondsUntilNextEvent());
  ASSERT_EQ(now, 603);
  network->loadOk(AdFormat::Interstitial);
  network->loadOk(AdFormat::Rewarded);
  hw.frames(1);
  ASSERT_TRUE(manager.canShowRewardedAd());
  manager.ShowRewardedAd();
  network->close();
  interstitialAt.clear();
  rewardedAt.clear();
  hw.frames(1);  // the close's new request, on the main thread
  offlineUntil(700);
  EXPECT_EQ(times(rewardedAt), (std::vector<double>{603, 603, 604, 606, 610, 618, 634, 666}));
  EXPECT_TRUE(times(interstitialAt).empty()) << "the interstitial stays loaded";
}

TEST_F(AdsRetrySchedule, FiftyVisitsToTheMainMenuKeepOneChain) {
  open("MainMenu");
  for (int visit = 1; visit < 50; ++visit) {
    offlineUntil(5.0 * visit);
    tap("Levels");
    ASSERT_EQ(hw.world().sceneName(), "LevelSelect");
    tap("Back");
    ASSERT_EQ(hw.world().sceneName(), "MainMenu");
  }
  offlineUntil(250);
  EXPECT_EQ(times(interstitialAt), upTo(250));
  EXPECT_EQ(times(rewardedAt), upTo(250));
}

}  // namespace
}  // namespace tracery::testing
