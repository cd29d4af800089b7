// The house network: latency, fill, the overlay's close and reward rules, the banner strip,
// and its own thread. Pumped networks make every timing step explicit, so nothing here
// depends on how fast the machine is.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "ad_probe.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/house_network.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/log.h"

namespace tracery::platform::ads {
namespace {

using testing::AdProbe;
using Lines = std::vector<std::string>;

AdRequest emptyRequest() { return AdRequest::Builder().build(); }

// In this mode the network has no thread: its time moves only through advance(), and events are
// delivered inside that call. The default settings are 0.8 s latency, a fill rate of 1 and 120 s
// pacing.
platform::Counted<HouseNetwork> pumped(HouseNetworkSettings settings = {}) {
  return platform::makeCounted<HouseNetwork>(settings, HouseNetwork::Mode::Pumped);
}

TEST(HouseNetworkLoads, AnswerAfterTheLatencyFilledOrNot) {
  struct Case {
    double latency;
    double fillRate;
    const char* answer;
  };
  for (Case c : {Case{0.8, 1.0, "loaded"}, Case{0.8, 0.0, "failed to load: No fill."},
                 Case{2.5, 1.0, "loaded"}, Case{0.0, 0.0, "failed to load: No fill."}}) {
    SCOPED_TRACE(std::to_string(c.latency) + " s, fill " + std::to_string(c.fillRate));
    AdProbe probe;
    auto network = pumped({c.latency, c.fillRate, 1});
    InterstitialAd ad("unit", network);
    probe.attach(ad);
    ad.loadAd(emptyRequest());
    // Advancing by 0 delivers what is already due without letting time pass. With zero latency
    // that is the answer itself.
    network->advance(0);
    if (c.latency > 0) {
      // For a latency of 0.8 s this stops at 0.79 s and the next step reaches 0.81 s, so rounding
      // in the sums cannot decide the outcome.
      network->advance(c.latency - 0.01);
      EXPECT_TRUE(probe.events().empty()) << "no answer before the latency, not even a failure";
      network->advance(0.02);
    }
    EXPECT_EQ(probe.events(), Lines{c.answer});
    EXPECT_EQ(ad.isLoaded(), c.fillRate == 1.0);
  }
}

// Each run gives a string with one digit per load in the order answered, 1 for filled and 0 for
// not, so whole runs can be compared at once. All 1000 loads are pending together and each must
// get its own answer.
TEST(HouseNetworkLoads, FillFollowsTheRateAndTheSeed) {
  auto outcomes = [](double rate, std::uint64_t seed) {
    auto network = pumped({0.0, rate, seed});
    InterstitialAd ad("unit", network);
    std::string seen;
    ad.onAdLoaded().subscribe([&] { seen += '1'; });
    ad.onAdFailedToLoad().subscribe([&](const AdError&) { seen += '0'; });
    for (int i = 0; i < 1000; ++i) ad.loadAd(emptyRequest());
    network->advance(0);
    return seen;
  };
  std::string half = outcomes(0.5, 7);
  ASSERT_EQ(half.size(), 1000u);
  auto filled = std::count(half.begin(), half.end(), '1');
  // For 1000 even draws the standard deviation is about 16, so 400 to 600 is a wide band; with a
  // fixed seed the count does not vary between runs.
  EXPECT_GT(filled, 400);
  EXPECT_LT(filled, 600);
  EXPECT_EQ(outcomes(0.5, 7), half) << "the same seed gives the same fills";
  EXPECT_NE(outcomes(0.5, 8), half);
  EXPECT_EQ(outcomes(1.0, 7), std::string(1000, '1'));
  EXPECT_EQ(outcomes(0.0, 7), std::string(1000, '0'));
}

TEST(HouseNetworkSettingsCheck, RefusesUnusableSettings) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The fields are latency, fill rate, seed and pacing. NaN is tried in each of the three timing
  // and rate fields because it compares false with every bound, so a plain range test could let it
  // through. 1e300 is finite but still too long a wait.
  for (HouseNetworkSettings s : {HouseNetworkSettings{-0.1, 1.0, 1}, HouseNetworkSettings{nan, 1.0, 1},
                                 HouseNetworkSettings{inf, 1.0, 1}, HouseNetworkSettings{1e300, 1.0, 1},
                                 HouseNetworkSettings{0.8, 1.5, 1},
                                 HouseNetworkSettings{0.8, -0.5, 1}, HouseNetworkSettings{0.8, nan, 1},
                                 HouseNetworkSettings{0.8, 1.0, 1, -1}, HouseNetworkSettings{0.8, 1.0, 1, nan},
                                 HouseNetworkSettings{0.8, 1.0, 1, 3601}}) {
    // The constructor must refuse exactly what problem() describes, so a caller can ask for the
    // text first and avoid the exception.
    EXPECT_FALSE(s.problem().empty());
    EXPECT_THROW((HouseNetwork{s, HouseNetwork::Mode::Pumped}), std::invalid_argument);
  }
  EXPECT_TRUE(HouseNetworkSettings{}.problem().empty());
  EXPECT_EQ(HouseNetworkSettings{}.latencySeconds, 0.8);
  EXPECT_EQ(HouseNetworkSettings{}.fillRate, 1.0);
  EXPECT_EQ(HouseNetworkSettings{}.pacingSeconds, 120);

  auto network = pumped();
  EXPECT_THROW(network->advance(-1), std::invalid_argument);
  EXPECT_THROW(network->advance(nan), std::invalid_argument);
  // Built without a mode, the network runs its own thread and keeps its own time, so advancing it
  // by hand is an error of use and not a bad argument.
  HouseNetwork threaded;
  EXPECT_THROW(threaded.advance(1), std::logic_error);
}

// A pumped house network with one interstitial and one rewarded advert, both loaded.
class HouseOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probe.attach(interstitial, "interstitial");
    probe.attach(rewarded, "rewarded");
    interstitial.loadAd(emptyRequest());
    rewarded.loadAd(emptyRequest());
    // One second is more than the default latency of 0.8 s, so both loads are answered. Their
    // "loaded" lines are then thrown away, and each test sees only its own events.
    network->advance(1);
    probe.take();
  }

  // Declared first and so destroyed last, because the handlers of both adverts point to it.
  AdProbe probe;
  platform::Counted<HouseNetwork> network = pumped();
  InterstitialAd interstitial{"unit", network};
  RewardedAd rewarded{"unit", network};
};

TEST_F(HouseOverlayTest, InterstitialClosesOnlyAfterItsDelay) {
  EXPECT_FALSE(network->overlay());
  interstitial.show();
  // show() only queues the opening event; a pumped network delivers it on the next advance, even
  // one of 0 s.
  network->advance(0);
  EXPECT_EQ(probe.take(), Lines{"interstitial opening"});

  // The close control works after 1.5 s, so 0.01 s remains here; the step of 0.02 s below then
  // passes the limit.
  network->advance(1.49);
  auto early = network->overlay();
  ASSERT_TRUE(early);
  EXPECT_EQ(early->format, AdFormat::Interstitial);
  EXPECT_FALSE(early->closeEnabled);
  EXPECT_NEAR(early->secondsUntilClose, 0.01, 1e-9);
  EXPECT_FALSE(network->pressClose());
  // Gives a wrongly queued close event the chance to arrive, so the empty list that follows means
  // something.
  network->advance(0);
  EXPECT_TRUE(probe.events().empty());
  EXPECT_TRUE(network->overlay()) << "still on screen";

  network->advance(0.02);
  EXPECT_TRUE(network->overlay()->closeEnabled);
  EXPECT_TRUE(network->pressClose());
  EXPECT_FALSE(network->overlay()) << "gone from the screen at once";
  network->advance(0);
  EXPECT_EQ(probe.take(), Lines{"interstitial closed"});
  EXPECT_FALSE(network->pressClose()) << "nothing left to close";
}

// No interstitial fills sooner than the pacing after the previous one closed; the rewarded
// advert is never paced, and pacing 0 paces nothing.
TEST(HouseNetworkPacing, NoInterstitialFillsTooSoonAfterTheLastClosed) {
  for (double pacing : {120.0, 0.0}) {
    SCOPED_TRACE("pacing " + std::to_string(pacing));
    AdProbe probe;
    // With pacing 120 the fill is decided when a load is answered, not when it is asked: the load
    // asked at 122.1 s, before the limit of 122.5 s, still fills because its answer falls at 122.9
    // s.
    auto network = pumped({0.8, 1.0, 1, pacing});
    InterstitialAd interstitial("unit", network);
    RewardedAd rewarded("unit", network);
    probe.attach(interstitial, "interstitial");
    probe.attach(rewarded, "rewarded");
    interstitial.loadAd(emptyRequest());
    network->advance(1);
    EXPECT_EQ(probe.take(), Lines{"interstitial loaded"}) << "the first one is not paced";
    interstitial.show();
    // Advances by exactly the delay, so the close control must already work at the limit itself
    // and not only after it.
    network->advance(HouseNetwork::kInterstitialCloseDelay);
    ASSERT_TRUE(network->pressClose());
    network->advance(0);
    probe.take();

    // Closed at 2.5 s: loads answered before 122.5 s do not fill.
    interstitial.loadAd(emptyRequest());
    // Loaded beside the interstitial in the same state, so a failure of the interstitial alone can
    // be put down to the pacing and not to the fill rate.
    rewarded.loadAd(emptyRequest());
    network->advance(1);
    if (pacing > 0) {
      EXPECT_EQ(probe.take(), (Lines{"interstitial failed to load: no fill: pacing", "rewarded loaded"}));
      network->advance(118.6);  // 122.1 s: this load's answer comes at 122.9 s
      interstitial.loadAd(emptyRequest());
      // Reaches 122.8 s, still short of the answer; the next 0.1 s brings it.
      network->advance(0.7);
      EXPECT_TRUE(probe.take().empty());
      network->advance(0.1);
      EXPECT_EQ(probe.take(), Lines{"interstitial loaded"});
    } else {
      EXPECT_EQ(probe.take(), (Lines{"interstitial loaded", "rewarded loaded"}));
    }
  }
}

TEST_F(HouseOverlayTest, RewardedClosedBeforeTheCountdownEndsEarnsNothing) {
  rewarded.show();
  // The reward comes after 5 s, so 0.1 s is left. Closing now must also cancel the countdown,
  // which the long advance below would otherwise let run out.
  network->advance(4.9);
  auto o = network->overlay();
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->closeEnabled) << "the player may give up at any time";
  EXPECT_FALSE(o->rewardEarned);
  EXPECT_NEAR(o->secondsUntilReward, 0.1, 1e-9);
  EXPECT_TRUE(network->pressClose());
  network->advance(10);  // the countdown's time passes with the advert gone
  EXPECT_EQ(probe.take(), (Lines{"rewarded opening", "rewarded closed"}));
}

TEST_F(HouseOverlayTest, RewardedReportsTheRewardWhenTheCountdownEndsThenCloses) {
  rewarded.show();
  network->advance(4.99);
  EXPECT_EQ(probe.take(), Lines{"rewarded opening"});
  network->advance(0.02);
  EXPECT_EQ(probe.take(), Lines{"rewarded earned skip 1"});
  // Earning the reward does not close the advert: the overlay stays until the player presses
  // close, and no second reward comes meanwhile.
  auto o = network->overlay();
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->rewardEarned);
  EXPECT_EQ(o->secondsUntilReward, 0);
  network->advance(3);
  EXPECT_TRUE(probe.events().empty()) << "the reward is reported once";
  EXPECT_TRUE(network->pressClose());
  network->advance(0);
  EXPECT_EQ(probe.take(), Lines{"rewarded closed"});
}

// What a sleeping frame loop waits for: the next pumped event, and each whole second of the
// countdown on screen (the close control's, the reward's), then nothing once the reward is in.
TEST_F(HouseOverlayTest, IsDueAtEachEventAndEachSecondOfTheCountdownOnScreen) {
  const double never = std::numeric_limits<double>::infinity();
  EXPECT_EQ(network->secondsUntilDue(), never) << "loaded, nothing on screen";
  interstitial.loadAd(emptyRequest());  // already loaded: its answer comes after the latency
  EXPECT_NEAR(network->secondsUntilDue(), HouseNetworkSettings{}.latencySeconds, 1e-9);
  // Lets the extra load be answered, so that from here on the times due come from the overlay
  // alone.
  network->advance(5);
  interstitial.show();
  EXPECT_EQ(network->secondsUntilDue(), 0) << "the opening event waits";
  network->advance(0);
  probe.take();
  // Each pair is a step and the wait due after it. With 1.5 s to go the shown number changes in
  // 0.5 s; at 1.0 s left the next change is the end itself, 1.0 s away; after that nothing is due.
  const std::pair<double, double> interstitialSteps[] = {{0, 0.5}, {0.5, 1.0}, {1.0, never}};
  for (auto [advance, due] : interstitialSteps) {
    network->advance(advance);
    // Infinity is compared for equality, since its difference from itself is NaN and no tolerance
    // can judge that.
    if (due == never) {
      EXPECT_EQ(network->secondsUntilDue(), never) << "the close control works";
    } else {
      EXPECT_NEAR(network->secondsUntilDue(), due, 1e-9) << "interstitial after " << advance;
    }
  }
  EXPECT_TRUE(network->pressClose());
  network->advance(0);
  rewarded.show();
  // 4.75 s of the countdown remain, so the next whole second is 0.75 s away. Four seconds later
  // 0.75 s remain in all, which gives the same wait.
  network->advance(0.25);
  EXPECT_NEAR(network->secondsUntilDue(), 0.75, 1e-9) << "the countdown's next second";
  network->advance(4);
  EXPECT_NEAR(network->secondsUntilDue(), 0.75, 1e-9) << "the last second, and the reward with it";
  network->advance(0.75);
  EXPECT_EQ(network->secondsUntilDue(), never) << "earned: the overlay waits for the player";
}

TEST_F(HouseOverlayTest, TapsGoToTheOverlayWhileItShows) {
  EXPECT_FALSE(network->tap(0.5, 0.5)) << "no overlay: the game gets the tap";
  interstitial.show();
  // Goes past the 1.5 s delay, so that if the tap in the middle closes nothing, the cause is its
  // place and not a control that is still disabled.
  network->advance(2);
  // Taken while the overlay is up, since the last tap aims at the control's centre and afterwards
  // there is no overlay to ask.
  auto control = network->overlay()->closeControl;
  EXPECT_TRUE(network->tap(0.5, 0.5));
  EXPECT_TRUE(network->overlay()) << "a tap beside the close control closes nothing";
  EXPECT_TRUE(network->tap(control.x + control.width / 2, control.y + control.height / 2));
  EXPECT_FALSE(network->overlay());
}

// Both adverts are loaded, so the refusal comes from the occupied screen. The probe tells this
// case from "not ready" by the error code, and the first advert stays in place.
TEST_F(HouseOverlayTest, ASecondShowWhileOneIsOnScreenFails) {
  interstitial.show();
  rewarded.show();
  network->advance(0);
  EXPECT_EQ(probe.take(), (Lines{"interstitial opening", "rewarded failed to show: already showing"}));
  EXPECT_EQ(network->overlay()->format, AdFormat::Interstitial);
}

TEST(HouseBannerStrip, IsVisibleOnlyWhenAskedToShowAndFilled) {
  for (double fill : {1.0, 0.0}) {
    SCOPED_TRACE(fill);
    auto network = pumped({0.8, fill, 1});
    BannerView banner("unit", AdSize::fullWidth(), AdPosition::Bottom, network);
    EXPECT_FALSE(network->banner().visible);
    banner.loadAd(emptyRequest());
    // The wish to show is remembered: once the load fills, the strip appears without a second
    // show(). Hiding and showing again later needs no new load either.
    banner.show();
    EXPECT_FALSE(network->banner().visible) << "not filled yet";
    network->advance(1);
    EXPECT_EQ(network->banner().visible, fill == 1.0);
    banner.hide();
    EXPECT_FALSE(network->banner().visible);
    banner.show();
    EXPECT_EQ(network->banner().visible, fill == 1.0);
    EXPECT_EQ(network->banner().position, AdPosition::Bottom);
    // Checked for the unfilled banner too, so the strip's height and promotion must be set whether
    // or not it is visible.
    EXPECT_GT(network->banner().heightFraction, 0);
    EXPECT_FALSE(network->banner().promotion.name.empty());
  }
}

TEST(HouseNetworkEvents, PumpedDeliveryRunsOnTheAdvancingThreadAndSurvivesAFailingHandler) {
  auto network = pumped({0.0, 1.0, 1});
  InterstitialAd ad("unit", network);
  int loads = 0;
  // Fails on the first load and succeeds on the second, so one handler shows both that a failure
  // is logged and that delivery continues after it.
  ad.onAdLoaded().subscribe([&]() -> HandlerFailure {
    if (++loads == 1) return "broken handler";
    return std::nullopt;
  });
  bool initialised = false;
  network->initialise([&](const InitializationStatus& status) { initialised = status.network == "house"; });
  ad.loadAd(emptyRequest());
  EXPECT_FALSE(initialised) << "nothing arrives outside advance()";
  // The log is shared by the whole process, so it is emptied first; the check below expects
  // exactly one line.
  Log::get().clear();
  network->advance(0);
  EXPECT_TRUE(initialised);
  EXPECT_EQ(Log::get().lines(), Lines{"ads: an event handler failed: broken handler"});
  ad.loadAd(emptyRequest());
  network->advance(0);
  EXPECT_EQ(loads, 2) << "the network goes on after a handler failed";
}

// What waits is visible as the time until it is due (a frontend may sleep until then), and
// timed events come once that much of the network's time has passed.
TEST(HouseNetworkEvents, TheNextEventIsDueWhenItsWaitHasPassed) {
  auto network = pumped({0.8, 1.0, 1});
  EXPECT_FALSE(network->secondsUntilNextEvent()) << "nothing waits";
  InterstitialAd ad("unit", network);
  ad.loadAd(emptyRequest());
  EXPECT_EQ(network->secondsUntilNextEvent(), 0.8) << "the load's answer";
  int timed = 0;
  // The earliest wait wins, so 0.3 s now hides the load's 0.8 s. Once 0.3 s have passed and the
  // timed event has run, the load's remaining 0.5 s shows again.
  network->deliverAfter(0.3, [&] { ++timed; });
  EXPECT_EQ(network->secondsUntilNextEvent(), 0.3);
  network->advance(0.25);
  EXPECT_EQ(timed, 0);
  network->advance(0.05);
  EXPECT_EQ(timed, 1);
  EXPECT_NEAR(*network->secondsUntilNextEvent(), 0.5, 1e-9);
  network->advance(0.5);
  EXPECT_TRUE(ad.isLoaded());
  EXPECT_FALSE(network->secondsUntilNextEvent());
  // Waits that are not numbers of seconds come at once or after a day, never overflow.
  network->deliverAfter(std::numeric_limits<double>::quiet_NaN(), [&] { ++timed; });
  network->deliverAfter(-5, [&] { ++timed; });
  network->deliverAfter(std::numeric_limits<double>::infinity(), [&] { ++timed; });
  network->advance(0);
  // The earlier timed event makes one, and the NaN and negative waits, both delivered at once,
  // make three. The infinite wait stays queued, cut down to the longest one allowed.
  EXPECT_EQ(timed, 3);
  EXPECT_EQ(network->secondsUntilNextEvent(), HouseNetwork::kLongestWait);
}

TEST(HouseNetworkEvents, ThreadedEventsArriveOnTheNetworksOwnThread) {
  // Declared before the network so that it is destroyed after it: the network's thread may call
  // into the probe until that thread has been joined.
  AdProbe probe;
  auto network = platform::makeCounted<HouseNetwork>(HouseNetworkSettings{0.0, 1.0, 1});
  RewardedAd ad("unit", network);
  probe.attach(ad);
  ad.loadAd(emptyRequest());
  // The count covers all lines since the start, so the waits go 1, 2, 3. Each step must wait, as
  // the next call relies on the event before it having arrived.
  ASSERT_TRUE(probe.waitFor(1));
  ad.show();
  ASSERT_TRUE(probe.waitFor(2));
  EXPECT_TRUE(network->pressClose()) << "a rewarded advert may be closed at once";
  ASSERT_TRUE(probe.waitFor(3));
  EXPECT_EQ(probe.events(), (Lines{"loaded", "opening", "closed"}));
  // One id for three events means that they all came from the same thread, and the next line rules
  // out the test's own.
  ASSERT_EQ(probe.threads().size(), 1u);
  EXPECT_NE(*probe.threads().begin(), std::this_thread::get_id());
}

TEST(HouseNetworkEvents, AThreadedNetworkWakesItsHookAfterEachEvent) {
  AdProbe probe;
  auto network = platform::makeCounted<HouseNetwork>(HouseNetworkSettings{0.0, 1.0, 1});
  // Atomic because the hook adds to it on the network's thread while the test reads it here.
  std::atomic<int> wakes{0};
  network->setWakeHook([&] { ++wakes; });
  InterstitialAd ad("unit", network);
  probe.attach(ad);
  ad.loadAd(emptyRequest());
  ASSERT_TRUE(probe.waitFor(1));
  // The hook runs after the handlers returned; give it the moment it needs.
  for (int i = 0; i < 1000 && wakes.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(wakes.load(), 1);
  EXPECT_EQ(network->secondsUntilDue(), std::numeric_limits<double>::infinity())
      << "a threaded network's events are its own thread's to wait for";
}

TEST(HouseNetworkEvents, ShutsDownWithLoadsPendingAndReleasesTheirAdverts) {
  AdProbe probe;
  // With a latency of an hour the load cannot be answered during the test, and a shutdown that
  // waited for it would hang here.
  auto network = platform::makeCounted<HouseNetwork>(HouseNetworkSettings{3600.0, 1.0, 1});
  auto ad = std::make_unique<InterstitialAd>("unit", network);
  probe.attach(*ad);
  ad->loadAd(emptyRequest());
  // A weak handle does not keep the network alive, so it can tell whether the reset let go of the
  // last owner.
  platform::CountedWeak<HouseNetwork> watch = network;
  network.reset();  // joins the thread; the hour-long load is dropped
  EXPECT_TRUE(watch.expired()) << "the advert does not keep its network alive";
  ad->loadAd(emptyRequest());  // does nothing now
  // A load dropped by the shutdown is not reported as a failure either, and the later loadAd
  // raises nothing.
  EXPECT_TRUE(probe.events().empty());
}

}  // namespace
}  // namespace tracery::platform::ads
