// The scripted network: completion order, errors, delivery threads, the record.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ad_probe.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/ads/scripted_network.h"
#include "platform/log.h"

namespace tracery::platform::ads {
namespace {

using testing::AdProbe;
using Lines = std::vector<std::string>;

AdRequest emptyRequest() { return AdRequest::Builder().build(); }

// GoogleTest builds a new fixture for each test, so no record, clock or pending load carries over.
// The adverts are locals of the test bodies and so are destroyed before the network and the probe.
class ScriptedNetworkTest : public ::testing::Test {
 protected:
  AdProbe probe;
  platform::Counted<ScriptedNetwork> network = platform::makeCounted<ScriptedNetwork>();
};

TEST_F(ScriptedNetworkTest, CompletesTheOldestPendingLoadOfTheNamedFormatFirst) {
  InterstitialAd first("unit", network);
  InterstitialAd second("unit", network);
  RewardedAd rewarded("unit", network);
  probe.attach(first, "first");
  probe.attach(second, "second");
  probe.attach(rewarded, "rewarded");

  // The rewarded load is asked for first on purpose: a network that took the oldest load whatever
  // its format would complete this one at the interstitial loadOk below.
  rewarded.loadAd(emptyRequest());
  first.loadAd(emptyRequest());
  second.loadAd(emptyRequest());
  EXPECT_EQ(network->pendingLoads(AdFormat::Interstitial), 2u);

  network->loadOk(AdFormat::Interstitial);
  network->loadFail(AdFormat::Interstitial, "gone");
  EXPECT_EQ(probe.events(), (Lines{"first loaded", "second failed to load: gone"}))
      << "the rewarded load, though older, is another format";
  EXPECT_EQ(network->pendingLoads(AdFormat::Rewarded), 1u);
  network->loadOk(AdFormat::Rewarded);
  EXPECT_EQ(network->pendingLoads(AdFormat::Rewarded), 0u);
}

TEST_F(ScriptedNetworkTest, ReportsAnErrorWhenNothingIsThereToComplete) {
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
    SCOPED_TRACE(adFormatName(format));
    EXPECT_THROW(network->loadOk(format), std::logic_error);
    EXPECT_THROW(network->loadFail(format), std::logic_error);
  }
  // Both calls act on the advert on screen, and none has been shown yet.
  EXPECT_THROW(network->close(), std::logic_error);
  EXPECT_THROW(network->reward(), std::logic_error);

  // An interstitial on screen can be closed but earns no reward.
  InterstitialAd ad("unit", network);
  ad.loadAd(emptyRequest());
  network->loadOk(AdFormat::Interstitial);
  ad.show();
  EXPECT_THROW(network->reward(), std::logic_error);
  network->close();
  EXPECT_THROW(network->close(), std::logic_error) << "closed once only";
  // EXPECT_THROW checks only the type, so the message needs a catch of its own. It must name the
  // format that was asked for.
  try {
    network->loadOk(AdFormat::Rewarded);
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "no load rewarded is pending");
  }
}

TEST_F(ScriptedNetworkTest, DeliversOnAnotherThreadAndReturnsOnlyWhenDeliveryIsDone) {
  RewardedAd ad("unit", network);
  std::vector<std::thread::id> threads;
  // A plain bool and vector are enough although another thread writes them: each network call
  // returns only after its handlers are done, so the reads below cannot overlap the writes.
  bool handlerFinished = false;
  ad.onAdLoaded().subscribe([&] {
    threads.push_back(std::this_thread::get_id());
    // Yielding before the flag is set gives the test's thread a chance to run, which makes a
    // loadOk that returned too early more likely to be caught.
    std::this_thread::yield();
    handlerFinished = true;
  });
  ad.onUserEarnedReward().subscribe([&](const Reward&) { threads.push_back(std::this_thread::get_id()); });
  ad.onAdClosed().subscribe([&] { threads.push_back(std::this_thread::get_id()); });

  ad.loadAd(emptyRequest());
  network->loadOk(AdFormat::Rewarded);
  EXPECT_TRUE(handlerFinished);
  ad.show();
  network->reward();
  network->close();
  // One entry each from the loaded, reward and closed handlers.
  ASSERT_EQ(threads.size(), 3u);
  for (auto id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(ScriptedNetworkTest, HandlersMayCallBackIntoTheSdk) {
  // As the game does: a failed load is answered by a new load from the delivering thread, and
  // a close by a new load too.
  InterstitialAd ad("unit", network);
  ad.onAdFailedToLoad().subscribe([&](const AdError&) { ad.loadAd(emptyRequest()); });
  ad.onAdClosed().subscribe([&] { ad.loadAd(emptyRequest()); });
  ad.loadAd(emptyRequest());
  // Each failure makes the handler ask for a new load during delivery, and the next call completes
  // that one: the first and second loads fail, the third succeeds. The close then adds a fourth,
  // which stays pending. A non-recursive lock held by the network while handlers run would block
  // here.
  network->loadFail(AdFormat::Interstitial);
  network->loadFail(AdFormat::Interstitial);
  network->loadOk(AdFormat::Interstitial);
  ad.show();
  network->close();
  EXPECT_EQ(network->pendingLoads(AdFormat::Interstitial), 1u);
  // Only requests, the show and the close leave lines; the two failures and the success add none.
  EXPECT_EQ(network->record(),
            (Lines{"load interstitial", "load interstitial", "load interstitial",
                   "show interstitial", "closed interstitial", "load interstitial"}));
}

// Timed events wait for the network's clock, come in time order on a thread of their own, and
// those they schedule within a step come in the same step, each reading its own due time.
TEST_F(ScriptedNetworkTest, TimedEventsComeAsItsClockIsMovedOn) {
  // The times used here are multiples of a quarter, which a double holds exactly, so they can be
  // compared with plain equality.
  std::vector<std::pair<std::string, double>> seen;
  std::vector<std::thread::id> threads;
  auto note = [&](const char* name) {
    seen.emplace_back(name, network->now());
    threads.push_back(std::this_thread::get_id());
  };
  EXPECT_FALSE(network->secondsUntilNextEvent());
  network->deliverAfter(2, [&] { note("two"); });
  network->deliverAfter(1, [&] {
    note("one");
    network->deliverAfter(0.5, [&] { note("one and a half"); });
  });
  EXPECT_EQ(network->secondsUntilNextEvent(), 1.0);
  network->advance(0.75);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(network->secondsUntilNextEvent(), 0.25);
  // The clock goes from 0.75 to 1.5. The event due at 1.0 schedules its follower 0.5 later,
  // counted from 1.0 and not from the end of the step, so it is due at 1.5. An event due exactly
  // where the step ends is still delivered in it.
  network->advance(0.75);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, double>>{{"one", 1.0}, {"one and a half", 1.5}}));
  EXPECT_EQ(network->now(), 1.5);
  EXPECT_EQ(network->secondsUntilNextEvent(), 0.5);
  // The step ends at 1.5 + 10 = 11.5, yet the handler must read 2.0, its own due time.
  network->advance(10);
  EXPECT_EQ(seen.back(), (std::pair<std::string, double>{"two", 2.0}));
  EXPECT_EQ(network->now(), 11.5);
  for (auto id : threads) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_THROW(network->advance(-1), std::invalid_argument);
}

TEST_F(ScriptedNetworkTest, RecordsWhatItSeesAndTellsTheListener) {
  // Declared before the adverts so that it outlives them, as the listener holds a reference to it.
  Lines heard;
  network->setListener([&](const std::string& line) { heard.push_back(line); });
  network->initialise([](const InitializationStatus&) {});
  BannerView banner("unit", AdSize::fullWidth(), AdPosition::Bottom, network);
  RewardedAd rewarded("unit", network);
  banner.loadAd(emptyRequest());
  banner.show();
  rewarded.loadAd(emptyRequest());
  network->loadOk(AdFormat::Rewarded);
  rewarded.show();
  network->close();
  banner.hide();

  // The banner's show is recorded although its load was never completed, and loadOk adds no line
  // of its own.
  Lines expected{"init",          "load banner",     "show banner",    "load rewarded",
                 "show rewarded", "closed rewarded", "hide banner"};
  EXPECT_EQ(network->record(), expected);
  EXPECT_EQ(heard, expected);
}

TEST_F(ScriptedNetworkTest, ASecondFullScreenAdvertCannotShowOverTheFirst) {
  InterstitialAd interstitial("unit", network);
  RewardedAd rewarded("unit", network);
  probe.attach(interstitial, "interstitial");
  probe.attach(rewarded, "rewarded");
  interstitial.loadAd(emptyRequest());
  rewarded.loadAd(emptyRequest());
  network->loadOk(AdFormat::Interstitial);
  network->loadOk(AdFormat::Rewarded);
  rewarded.show();
  // The refusal is reported to the advert that asked, and the rewarded one stays on screen
  // undisturbed.
  interstitial.show();
  EXPECT_EQ(network->showing(), AdFormat::Rewarded);
  EXPECT_FALSE(interstitial.isLoaded()) << "asking to show spent the loaded state";
  EXPECT_EQ(probe.events(), (Lines{"interstitial loaded", "rewarded loaded", "rewarded opening",
                                   "interstitial failed to show: already showing"}));
}

// A failing handler stops the handlers after it, is logged, and the network goes on.
TEST_F(ScriptedNetworkTest, AHandlerFailureIsLoggedAndEndsThatEventOnly) {
  InterstitialAd ad("unit", network);
  int later = 0, loads = 0;
  // Fails on the first load only: the counter is 1 then and 2 on the second, where the empty
  // result means success.
  ad.onAdLoaded().subscribe([&]() -> HandlerFailure {
    if (++loads == 1) return "handler broke";
    return std::nullopt;
  });
  ad.onAdLoaded().subscribe([&] { ++later; });
  ad.loadAd(emptyRequest());
  // Cleared right before the delivery, so the comparison below sees the lines of this event alone.
  Log::get().clear();
  network->loadOk(AdFormat::Interstitial);
  EXPECT_EQ(Log::get().lines(), Lines{"ads: an event handler failed: handler broke"});
  EXPECT_TRUE(ad.isLoaded()) << "the state changed before the handler ran";
  EXPECT_EQ(later, 0) << "the handlers after the failing one are not called";
  ad.loadAd(emptyRequest());
  network->loadOk(AdFormat::Interstitial);
  EXPECT_EQ(later, 1) << "the next event reaches every handler";
}

}  // namespace
}  // namespace tracery::platform::ads
