// The SDK's adverts on the scripted network: loaded state, failed-to-show, lifetime, events.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "ad_probe.h"
#include "platform/ads/ad_units.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/ads/scripted_network.h"

namespace tracery::platform::ads {
namespace {

using testing::AdProbe;
using Lines = std::vector<std::string>;

AdRequest emptyRequest() { return AdRequest::Builder().build(); }

// Only the specialisations have a body, so an advert type added to FullScreenTypes without one
// fails to link instead of running with a wrong format.
template <class Ad>
AdFormat formatOf();
template <>
AdFormat formatOf<InterstitialAd>() { return AdFormat::Interstitial; }
template <>
AdFormat formatOf<RewardedAd>() { return AdFormat::Rewarded; }

// The rules every full-screen advert follows, for the interstitial and the rewarded advert.
template <class Ad>
class FullScreenAdvert : public ::testing::Test {
 protected:
  // Members are built from top to bottom: name reads format, and ad takes network, so this order
  // has to stay.
  AdFormat format = formatOf<Ad>();
  std::string name{adFormatName(format)};
  // The handlers that attach() subscribes keep a plain pointer to the probe, so it stands before
  // the network and the advert and is destroyed after both.
  AdProbe probe;
  platform::Counted<ScriptedNetwork> network = platform::makeCounted<ScriptedNetwork>();
  Ad ad{"unit", network};
};

using FullScreenTypes = ::testing::Types<InterstitialAd, RewardedAd>;
// Runs each TYPED_TEST below once per advert type. The fixture's base depends on that type, which
// is why the tests must reach its members through this->.
TYPED_TEST_SUITE(FullScreenAdvert, FullScreenTypes);

TYPED_TEST(FullScreenAdvert, IsLoadedFromLoadCompletionUntilShowIsAsked) {
  this->probe.attach(this->ad);
  // Starts at the value the check rejects, as loadedWhileOpening does with true, so a handler that
  // never ran fails the test instead of slipping through.
  bool loadedDuringEvent = false;
  this->ad.onAdLoaded().subscribe([&] { loadedDuringEvent = this->ad.isLoaded(); });

  EXPECT_FALSE(this->ad.isLoaded()) << "a new advert is not loaded";
  this->ad.loadAd(emptyRequest());
  EXPECT_FALSE(this->ad.isLoaded()) << "still loading";
  // The result is checked on the next line, so loadOk may return only after the handlers have run,
  // even though they run on another thread.
  this->network->loadOk(this->format);
  EXPECT_TRUE(this->ad.isLoaded());
  EXPECT_TRUE(loadedDuringEvent) << "the loaded event sees the advert loaded";

  // The state turns false as the show is asked, before the player does anything.
  bool loadedWhileOpening = true;
  this->ad.onAdOpening().subscribe([&] { loadedWhileOpening = this->ad.isLoaded(); });
  this->ad.show();
  EXPECT_FALSE(this->ad.isLoaded());
  EXPECT_FALSE(loadedWhileOpening);
  EXPECT_EQ(this->network->showing(), this->format);
  this->network->close();
  EXPECT_FALSE(this->ad.isLoaded()) << "closing does not make it loaded again";
  EXPECT_EQ(this->probe.events(), (Lines{"loaded", "opening", "closed"}));
}

// Four shows are asked and one succeeds. The show asked during loading is refused at once and not
// kept for later: when the load completes, only "loaded" follows, with no "opening".
TYPED_TEST(FullScreenAdvert, ShowingWhatIsNotLoadedShowsNothingAndRaisesFailedToShow) {
  this->probe.attach(this->ad);
  this->ad.show();  // never loaded
  this->ad.loadAd(emptyRequest());
  this->ad.show();  // still loading
  this->network->loadOk(this->format);
  this->ad.show();  // shown: the state is spent
  this->network->close();
  this->ad.show();  // shown already, not loaded again

  EXPECT_EQ(this->probe.events(),
            (Lines{"failed to show: not ready", "failed to show: not ready", "loaded",
                   "opening", "closed", "failed to show: not ready"}));
  // The refusals are decided in the advert itself, so of the four shows the network records just
  // the one that had a completed load behind it.
  EXPECT_EQ(this->network->record(),
            (Lines{"load " + this->name, "show " + this->name, "closed " + this->name}))
      << "the network never sees the failed shows";
  // Even a refusal, which needs no answer from the network, must not call its handlers on the
  // thread that asked for the show.
  EXPECT_FALSE(this->probe.threads().contains(std::this_thread::get_id()));
}

TYPED_TEST(FullScreenAdvert, FailedLoadLeavesItNotLoaded) {
  this->probe.attach(this->ad);
  this->ad.loadAd(emptyRequest());
  // The network's message has to reach the handler unchanged; the probe only puts "failed to load:
  // " in front of it.
  this->network->loadFail(this->format, "no fill today");
  EXPECT_FALSE(this->ad.isLoaded());
  EXPECT_EQ(this->probe.events(), (Lines{"failed to load: no fill today"}));
  // The same object loads again after a failure.
  this->ad.loadAd(emptyRequest());
  this->network->loadOk(this->format);
  EXPECT_TRUE(this->ad.isLoaded());
}

// load() hands the network a counted Advert, so the advert's events can outlive the handle they
// were subscribed through. Without that, the answer would find no handler and the game would never
// hear of its load.
TYPED_TEST(FullScreenAdvert, KeepsDeliveringEventsAfterItsHandleIsGone) {
  auto handle = std::make_unique<TypeParam>("unit", this->network);
  this->probe.attach(*handle);
  handle->loadAd(emptyRequest());
  handle.reset();  // the game dropped it while the load was pending
  this->network->loadOk(this->format);
  EXPECT_EQ(this->probe.events(), (Lines{"loaded"}));
}

TEST(RewardedAdvert, ReportsTheRewardBeforeTheCloseOnlyWhenEarned) {
  AdProbe probe;
  auto network = platform::makeCounted<ScriptedNetwork>();
  RewardedAd ad("unit", network);
  probe.attach(ad);

  ad.loadAd(emptyRequest());
  network->loadOk(AdFormat::Rewarded);
  ad.show();
  // The probe writes a reward as its type and amount, so "earned skip 1" is one reward of type
  // "skip" and amount 1.
  network->reward();
  network->reward();  // a network may report twice; the SDK passes on what it gets
  network->close();
  // The first show used up the loaded state, so the same advert must load again before it can be
  // shown a second time. Its subscriptions carry over.
  ad.loadAd(emptyRequest());
  network->loadOk(AdFormat::Rewarded);
  ad.show();
  network->close();  // closed early: no reward

  EXPECT_EQ(probe.events(), (Lines{"loaded", "opening", "earned skip 1", "earned skip 1",
                                   "closed", "loaded", "opening", "closed"}));
}

// For a banner, show and hide only switch a wish on and off: both reach the network before the
// load is answered, and neither raises an event. The load still completes after the banner was
// hidden.
TEST(BannerAdvert, ShowsAndHidesAsAskedAtItsSizeAndPosition) {
  AdProbe probe;
  auto network = platform::makeCounted<ScriptedNetwork>();
  BannerView banner("unit", AdSize::fullWidth(), AdPosition::Bottom, network);
  probe.attach(banner);
  EXPECT_TRUE(banner.size().isFullWidth());
  EXPECT_EQ(banner.position(), AdPosition::Bottom);

  banner.loadAd(emptyRequest());
  banner.show();
  EXPECT_TRUE(network->bannerShown());
  banner.hide();
  EXPECT_FALSE(network->bannerShown());
  network->loadOk(AdFormat::Banner);
  EXPECT_EQ(network->record(), (Lines{"load banner", "show banner", "hide banner"}));
  EXPECT_EQ(probe.events(), (Lines{"loaded"}));
  EXPECT_FALSE(network->showing()) << "a banner is not a full-screen advert";
}

// raise(1) calls first and second, and second subscribes late, which has to wait. With first
// unsubscribed, raise(2) calls second and then late, leaving two subscribers. An empty result from
// raise means that no handler failed.
TEST(AdEventList, CallsHandlersInOrderAndHonoursUnsubscribeAndReentry) {
  AdEvent<int> event;
  std::vector<std::string> calls;
  auto first = event.subscribe([&](int v) { calls.push_back("first " + std::to_string(v)); });
  event.subscribe([&](int v) {
    calls.push_back("second " + std::to_string(v));
    // Subscribing from inside a raise neither deadlocks nor joins the running raise.
    if (v == 1) event.subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  EXPECT_EQ(event.raise(1), std::nullopt);
  event.unsubscribe(first);
  event.unsubscribe(999);  // unknown tokens are ignored
  EXPECT_EQ(event.raise(2), std::nullopt);
  EXPECT_EQ(calls, (Lines{"first 1", "second 1", "second 2", "late 2"}));
  EXPECT_EQ(event.subscriberCount(), 2u);
}

// Ownership is read off tally's use count: one for the local pointer and one more for each
// separate callable that captured it, however many actions share that callable.
TEST(AdCallbackOwnership, CopiesShareAndMovesTakeTheirCallableAndEmptyStaysEmpty) {
  auto tally = std::make_shared<int>(0);
  {
    AdAction original = [tally] { ++*tally; };
    AdAction copy = original;
    AdAction moved = std::move(original);
    EXPECT_FALSE(original) << "a moved-from action is empty";
    EXPECT_EQ(original(), std::nullopt) << "running an empty action does nothing";
    EXPECT_EQ(tally.use_count(), 2) << "the copy shares the one callable";
    // This is a second callable with its own capture, so the count goes from 2 to 3; moved still
    // holds the first one.
    copy = AdAction([tally] { ++*tally; });
    EXPECT_EQ(tally.use_count(), 3);
    copy = moved;  // assigning over a callable lets go of the one it held
    EXPECT_EQ(tally.use_count(), 2);
    EXPECT_EQ(copy(), std::nullopt);
    EXPECT_EQ(moved(), std::nullopt);
    // Two runs are counted, one through copy and one through moved. The call on the emptied
    // original added nothing.
    EXPECT_EQ(*tally, 2);
  }
  EXPECT_EQ(tally.use_count(), 1) << "every copy let its callable go";

  // Calling an empty std::function throws, so the emptiness has to be noticed when it is wrapped,
  // not when the action runs.
  EXPECT_FALSE(AdAction(std::function<void()>())) << "an empty std::function makes an empty action";
  // A handler may return nothing, as above, or a HandlerFailure. The text is handed back to the
  // caller as a value, also through a copy of the callback.
  AdCallback<int> failing = [](int v) -> HandlerFailure { return "failed with " + std::to_string(v); };
  EXPECT_EQ(AdCallback<int>(failing)(7), HandlerFailure("failed with 7"));
}

// MobileAds is process-wide: each test leaves it as it found it (nothing installed).
class MobileAdsEntry : public ::testing::Test {
 protected:
  void TearDown() override {
    MobileAds::setNetwork(nullptr);
    // The dispatcher is installed as a plain pointer to a test's local variable, so it must be
    // cleared before a later test can hand an action to it. TearDown runs even when an assertion
    // ended the test early.
    MobileAds::setMainThreadDispatcher(nullptr);
    MobileAds::setRequestConfiguration(RequestConfiguration());
  }
};

TEST_F(MobileAdsEntry, WithoutANetworkAdvertsAndInitialisationFailClearly) {
  EXPECT_THROW(InterstitialAd{"unit"}, std::invalid_argument);
  EXPECT_THROW(RewardedAd{"unit"}, std::invalid_argument);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_THROW((BannerView{"unit", AdSize::fullWidth(), AdPosition::Bottom}), std::invalid_argument);
  EXPECT_FALSE(MobileAds::initialise([](const InitializationStatus&) {}));
}

TEST_F(MobileAdsEntry, AdvertsUseTheInstalledNetworkAndInitialisationCompletesElsewhere) {
  auto network = platform::makeCounted<ScriptedNetwork>();
  MobileAds::setNetwork(network);
  std::thread::id completedOn;
  std::string answeredBy;
  // The callback writes to locals by reference, which works because initialise returns only after
  // the completion has run.
  ASSERT_TRUE(MobileAds::initialise([&](const InitializationStatus& status) {
    completedOn = std::this_thread::get_id();
    answeredBy = status.network;
  }));
  // A default thread id stands for no thread, so a difference here proves that the callback ran at
  // all.
  EXPECT_NE(completedOn, std::thread::id()) << "the call waits for the completion";
  EXPECT_NE(completedOn, std::this_thread::get_id());
  EXPECT_EQ(answeredBy, "scripted");

  RewardedAd ad("unit");
  ad.loadAd(AdRequest::Builder().build());
  EXPECT_EQ(network->record(), (Lines{"init", "load rewarded"}));
}

TEST_F(MobileAdsEntry, AdvertsOfAGoneNetworkDoNothing) {
  auto network = platform::makeCounted<ScriptedNetwork>();
  InterstitialAd ad("unit", network);
  // No network is installed in MobileAds, so this handle is the owner that counts: the advert must
  // hold its network weakly and find it gone on each later call.
  network.reset();
  ad.loadAd(emptyRequest());
  ad.show();
  EXPECT_FALSE(ad.isLoaded());
}

TEST_F(MobileAdsEntry, RequestConfigurationReachesEveryLaterLoad) {
  EXPECT_EQ(MobileAds::requestConfiguration().tagForChildDirectedTreatment(),
            TagForChildDirectedTreatment::Unspecified);

  // A network that only remembers the configuration of each load.
  class ConfigurationSpy final : public AdNetwork {
   public:
    void initialise(InitializationCallback) override {}
    // The configuration arrives as an argument of each load, so recording it here shows what was
    // in force when that load was asked.
    void load(platform::Counted<Advert>, const AdRequest&,
              const RequestConfiguration& configuration) override {
      tags.push_back(configuration.tagForChildDirectedTreatment());
    }
    // The spy answers nothing, so the first load is still pending when the second is asked, and
    // the second must reach the network all the same.
    void show(platform::Counted<Advert>) override {}
    void hide(platform::Counted<Advert>) override {}
    void deliver(AdAction) override {}
    void deliverAfter(double, AdAction) override {}
    std::vector<TagForChildDirectedTreatment> tags;
  };
  auto spy = platform::makeCounted<ConfigurationSpy>();
  // Built before any configuration is set, so the test fails if an advert takes its configuration
  // at construction instead of at each load.
  InterstitialAd ad("unit", spy);
  MobileAds::setRequestConfiguration(RequestConfiguration::Builder()
                                         .setTagForChildDirectedTreatment(
                                             TagForChildDirectedTreatment::True)
                                         .build());
  ad.loadAd(emptyRequest());
  MobileAds::setRequestConfiguration(
      RequestConfiguration::Builder()
          .setTagForChildDirectedTreatment(TagForChildDirectedTreatment::Unspecified)
          .build());
  ad.loadAd(emptyRequest());
  EXPECT_EQ(spy->tags, (std::vector{TagForChildDirectedTreatment::True,
                                    TagForChildDirectedTreatment::Unspecified}));
}

TEST_F(MobileAdsEntry, HandsActionsToTheConnectedMainThreadDispatcher) {
  EXPECT_FALSE(MobileAds::runOnMainThread([] {})) << "no dispatcher: dropped";

  MainThreadDispatcher dispatcher;
  MobileAds::setMainThreadDispatcher(&dispatcher);
  std::thread::id ranOn;
  std::thread other([&] { EXPECT_TRUE(MobileAds::runOnMainThread([&] { ranOn = std::this_thread::get_id(); })); });
  // Joining first makes the next check firm: the other thread has finished, yet its action is
  // still queued and has not run there.
  other.join();
  EXPECT_EQ(dispatcher.pending(), 1u);
  // Runs the queued actions on the calling thread, here the test's own, which stands in for the
  // game's main thread.
  dispatcher.drain();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(AdUnits, AreCompiledInAndDistinct) {
  EXPECT_FALSE(bannerAdUnit().empty());
  EXPECT_FALSE(interstitialAdUnit().empty());
  EXPECT_FALSE(rewardedAdUnit().empty());
  EXPECT_NE(bannerAdUnit(), interstitialAdUnit());
  EXPECT_NE(interstitialAdUnit(), rewardedAdUnit());
}

}  // namespace
}  // namespace tracery::platform::ads
