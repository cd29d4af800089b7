#include "ads/ads_manager.h"

#include <atomic>
#include <initializer_list>
#include <optional>
#include <mutex>
#include <string>
#include <utility>

#include "ads/ad_network_setup.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ad_units.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/request_configuration.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"
#include "progress/game_manager.h"

namespace tracery {

namespace ads = platform::ads;
using platform::World;
using platform::ads::MobileAds;

// What the SDK's callbacks reach. The manager holds it strongly and the callbacks weakly
// (a strong hold would close a cycle through the adverts' event lists); a handler that got
// hold of it keeps it alive until it returns, even if the manager is destroyed meanwhile.
struct AdsManager::Shared {
  // Ad units: build settings, never logged.
  const std::string& bannerId = ads::bannerAdUnit();
  const std::string& interstitialId = ads::interstitialAdUnit();
  const std::string& androidRewardedADS = ads::rewardedAdUnit();

  // Made once by set-up on the main thread. The handlers that read the interstitial on the
  // delivering thread are subscribed after it is made, and the SDK's event lists are locked,
  // so those reads see it.
  std::optional<ads::BannerView> bannerView;
  std::optional<ads::InterstitialAd> interstitialADS;

  // The reward was reported for an advert, and the skip has not been made yet.
  std::atomic<bool> isRewardedAdShowed{false};
  // The manager's public isRewardedAdsLoaded.
  std::atomic<bool> isRewardedAdsLoaded{false};
  // False once the manager is destroyed: its events are then dropped.
  std::atomic<bool> alive{true};
  // The newest rewarded advert (by its load's ticket) whose reward was reported. Adverts are
  // shown one after another, so a report from one no newer is a repeat: one advert is shown
  // once and so grants one reward, however often the SDK repeats it.
  std::atomic<LoadChain::Ticket> rewardedThrough{0};

  // The loads of the two full-screen formats (both threads start and answer them, under
  // loadsMutex).
  std::mutex loadsMutex;
  LoadChain interstitialLoads;
  LoadChain rewardedLoads;

  // The current rewarded advert (read and replaced from both threads).
  platform::Counted<ads::RewardedAd> rewarded() const {
    std::lock_guard lock(rewardedAdMutex);
    return rewardedAd;
  }
  void setRewarded(platform::Counted<ads::RewardedAd> fresh) {
    platform::Counted<ads::RewardedAd> previous;
    {
      std::lock_guard lock(rewardedAdMutex);
      previous = std::exchange(rewardedAd, std::move(fresh));
    }
    // `previous` lets go here, outside the lock. The network still holds its advert while a
    // load or show is pending, so its events keep arriving.
  }

  // Hands `work` to the main thread, unless the manager has gone. Under the same lock as the
  // manager's retirement, so nothing is queued after the manager disconnected the dispatcher.
  ads::HandlerFailure handOver(const platform::Counted<Shared>& self, Step work);

  // The manager is going: later events are dropped and nothing more is queued.
  void retire() {
    std::lock_guard lock(lifeMutex);
    alive.store(false);
  }

 private:
  friend AdsManager;
  mutable std::mutex rewardedAdMutex;
  platform::Counted<ads::RewardedAd> rewardedAd;
  std::mutex lifeMutex;
};

struct AdsManager::Hook {
  platform::CountedWeak<Shared> weak;
  Step step;
  LoadChain::Ticket ticket = 0;

  // Whatever the event carries, the step needs only the manager and the load.
  ads::HandlerFailure operator()() const {
    if (auto s = liveShared(weak)) return step(s, ticket);
    return std::nullopt;
  }
};

ads::AdAction AdsManager::hook(const platform::CountedWeak<Shared>& weak, Step step, LoadChain::Ticket ticket) {
  return Hook{weak, step, ticket};
}

void AdsManager::listen(const platform::Counted<Shared>& s, LoadChain::Ticket ticket,
                        std::initializer_list<std::pair<ads::AdEventList*, Step>> events) {
  const platform::CountedWeak<Shared> weak = s;
  for (const auto& [event, step] : events) event->listen(hook(weak, step, ticket));
}

ads::HandlerFailure AdsManager::Shared::handOver(const platform::Counted<Shared>& self, Step work) {
  std::lock_guard lock(lifeMutex);
  if (!alive.load()) return std::nullopt;
  if (!MobileAds::runOnMainThread(hook(self, work))) return "no main-thread dispatcher is connected";
  return std::nullopt;
}

namespace {

// Which dispatcher the SDK is connected to, and how many managers use it (main thread only).
struct DispatcherConnection {
  platform::MainThreadDispatcher* dispatcher = nullptr;
  int managers = 0;
};

DispatcherConnection& connection() {
  static DispatcherConnection c;
  return c;
}

void connectDispatcher(platform::MainThreadDispatcher& dispatcher) {
  DispatcherConnection& c = connection();
  if (c.dispatcher != &dispatcher) {
    c.dispatcher = &dispatcher;
    c.managers = 0;
    MobileAds::setMainThreadDispatcher(&dispatcher);
  }
  ++c.managers;
}

// The world's dispatcher dies with the world, right after its objects: the last manager of
// that world disconnects it first.
void disconnectDispatcher(platform::MainThreadDispatcher* dispatcher) {
  DispatcherConnection& c = connection();
  if (!dispatcher || c.dispatcher != dispatcher) return;
  if (--c.managers > 0) return;
  MobileAds::setMainThreadDispatcher(nullptr);
  c = {};
}

// Logs `line`: one call instead of a string made at every line the manager logs.
void say(const char* line) { platform::logLine(line); }

// Logs what a request that failed reports, if it failed.
void sayFailure(const ads::HandlerFailure& failure) {
  if (failure) platform::logLine("AdsManager: " + *failure);
}

// What the network reports when it has started: nothing the manager needs.
void ignoreStatus(const ads::InitializationStatus&) {}

// Whole lines as literals, so that none is put together at run time.
const char* const kNoNetwork = "no advertising network is installed";
const char* const kNoNetworkLine = "AdsManager: no advertising network is installed";
const char* const kNoNetworkForRewarded = "no advertising network is installed for a new rewarded";
const char* const kNoInterstitialLine = "AdsManager line 130 ErrorThe interstitial is missing: it is created at set-up.";
const char* const kNoBannerLine = "AdsManager line 113 ErrorThe banner is missing: it is created at set-up.";

}  // namespace

platform::Counted<AdsManager::Shared> AdsManager::liveShared(const platform::CountedWeak<Shared>& weak) {
  auto s = weak.lock();
  return s && s->alive.load() ? s : nullptr;
}

void AdsManager::describe(platform::TypeBuilder<AdsManager>& t) {
  t.accessor(&AdsManager::Instance);
  // Read (never written) through the table: the SDK's thread may store it meanwhile.
  t.field("isRewardedAdsLoaded", [](const AdsManager& m) { return m.isRewardedAdsLoaded.load(); })
      .op("LoadInterstitial", &AdsManager::LoadInterstitial)
      .op("isInterstitialRedy", &AdsManager::isInterstitialRedy)
      .op("ShowInterstitialDelayed", &AdsManager::ShowInterstitialDelayed)
      .op("ShowInterstitialAds", &AdsManager::ShowInterstitialAds)
      .op("ShowBannerAds", &AdsManager::ShowBannerAds)
      .op("HideBannerAds", &AdsManager::HideBannerAds)
      .op("RequestAndLoadRewardedAd", &AdsManager::RequestAndLoadRewardedAd)
      .op("ShowRewardedAd", &AdsManager::ShowRewardedAd)
      .op("canShowRewardedAd", &AdsManager::canShowRewardedAd);
}

AdsManager::AdsManager() : shared_(platform::makeCounted<Shared>()), isRewardedAdsLoaded(shared_->isRewardedAdsLoaded) {}

// A copy is a manager of its own: its own adverts, set up at its own start.
AdsManager::AdsManager(const AdsManager&)
    : platform::ComponentOf<AdsManager>(),
      shared_(platform::makeCounted<Shared>()),
      isRewardedAdsLoaded(shared_->isRewardedAdsLoaded) {}

AdsManager::~AdsManager() {
  shared_->retire();
  disconnectDispatcher(dispatcher_);
}

AdsManager& AdsManager::Instance() {
  say("AdsManager.Instance call");
  if (AdsManager* live = instance.get()) return *live;
  World& world = World::current();
  platform::GameObject& holder = world.createObject("_AdsManager");
  AdsManager& made = holder.addComponent<AdsManager>();
  instance = platform::Ref<AdsManager>(made);
  world.dontDestroyOnLoad(holder);
  return made;
}

void AdsManager::awake() {
  // Before set-up: a rewarded advert requested by the creating call may complete first.
  AdNetworkSetup::ensureInstalled();
  dispatcher_ = &world().dispatcher();
  connectDispatcher(*dispatcher_);
}

// Set-up has no guard: a failing step ends it there, with a line saying why.
void AdsManager::start() {
  Shared& s = *shared_;
  // The network every advert of the set-up is made on (awake installed one).
  const platform::Counted<ads::AdNetwork> network = MobileAds::network();
  if (!network || !MobileAds::initialise(ignoreStatus)) {
    say(kNoNetworkLine);
    return;
  }

  s.bannerView.emplace(s.bannerId, ads::AdSize::fullWidth(), ads::AdPosition::Bottom, network);
  s.bannerView->loadAd(CreateAdRequest());

  ads::InterstitialAd& interstitial = s.interstitialADS.emplace(s.interstitialId, network);
  // The loaded event only ends the retry chain: the interstitial's loaded state is the SDK's.
  listen(shared_, 0,
         {{&interstitial.onAdClosed(), requestInterstitial},
          {&interstitial.onAdFailedToLoad(), Interstitial_OnAdFailedToLoad},
          {&interstitial.onAdLoaded(), Interstitial_OnAdLoaded}});

  MobileAds::setRequestConfiguration(
      ads::RequestConfiguration::Builder()
          .setTagForChildDirectedTreatment(ads::TagForChildDirectedTreatment::Unspecified)
          .build());
  if (!MobileAds::initialise(ignoreStatus)) {
    say(kNoNetworkLine);
    return;
  }

  RequestAndLoadRewardedAd();
  LoadInterstitial();
}

ads::AdRequest AdsManager::CreateAdRequest() { return ads::AdRequest::Builder().build(); }

void AdsManager::LoadInterstitial() { loadInterstitial(*shared_); }

void AdsManager::loadInterstitial(Shared& s) {
  if (!s.interstitialADS) {
    say(kNoInterstitialLine);
    return;
  }
  if (s.interstitialADS->isLoaded()) return;
  {
    // A load or retry in flight: this request joins it.
    std::lock_guard lock(s.loadsMutex);
    if (!s.interstitialLoads.start()) return;
  }
  s.interstitialADS->loadAd(CreateAdRequest());
}

bool AdsManager::isInterstitialRedy() const {
  const auto& interstitial = shared_->interstitialADS;
  return interstitial && interstitial->isLoaded();
}

void AdsManager::ShowInterstitialDelayed(float time) { world().invoke(*this, "ShowInterstitialAds", time); }

void AdsManager::ShowInterstitialAds() {
  // Without an interstitial nothing is shown, without a line: the player simply sees no advert.
  auto& interstitial = shared_->interstitialADS;
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void AdsManager::ShowBannerAds() {
  // Without a line, like a missing banner before set-up.
  if (shared_->bannerView) shared_->bannerView->show();
}

void AdsManager::HideBannerAds() {
  if (!shared_->bannerView) {
    say(kNoBannerLine);
    return;
  }
  shared_->bannerView->hide();
}

void AdsManager::RequestAndLoadRewardedAd() {
  sayFailure(requestAndLoadRewardedAd(shared_));
}

// Runs on the main thread, or on the delivering thread after a failed load (whose network
// logs a failure).
ads::HandlerFailure AdsManager::requestAndLoadRewardedAd(const platform::Counted<Shared>& s) {
  if (auto current = s->rewarded(); current && current->isLoaded()) return std::nullopt;
  std::optional<LoadChain::Ticket> ticket;
  {
    // A load or retry in flight: this request joins it.
    std::lock_guard lock(s->loadsMutex);
    ticket = s->rewardedLoads.start();
  }
  if (!ticket) return std::nullopt;
  say("Requesting Rewarded Ad.");
  s->isRewardedAdsLoaded.store(false);

  const platform::Counted<ads::AdNetwork> network = MobileAds::network();
  if (!network) {
    std::lock_guard lock(s->loadsMutex);
    s->rewardedLoads.abandon(*ticket);
    return kNoNetworkForRewarded;
  }
  auto fresh = platform::makeCounted<ads::RewardedAd>(s->androidRewardedADS, network);
  // The previous advert is not unsubscribed: its late events reach this manager too.
  s->setRewarded(fresh);

  listen(s, *ticket,
         {{&fresh->onAdLoaded(), HandleRewardedAdLoaded},
          {&fresh->onAdFailedToLoad(), RewardedAd_OnAdFailedToLoad},
          {&fresh->onAdClosed(), HandleRewardedAdClosed},
          {&fresh->onUserEarnedReward(), HandleUserEarnedReward}});

  fresh->loadAd(CreateAdRequest());
  return std::nullopt;
}

ads::HandlerFailure AdsManager::retryAfter(const platform::Counted<Shared>& s, LoadChain Shared::*chain, double seconds,
                                           Step retry) {
  if (MobileAds::runAfter(seconds, hook(s, retry))) return std::nullopt;
  // No timer (no network): the next request starts a load.
  std::lock_guard lock(s->loadsMutex);
  ((*s).*chain).retryDue();
  return kNoNetwork;
}

ads::HandlerFailure AdsManager::retryInterstitial(const platform::Counted<Shared>& s, LoadChain::Ticket) {
  {
    std::lock_guard lock(s->loadsMutex);
    s->interstitialLoads.retryDue();
  }
  loadInterstitial(*s);
  return std::nullopt;
}

ads::HandlerFailure AdsManager::retryRewarded(const platform::Counted<Shared>& s, LoadChain::Ticket) {
  {
    std::lock_guard lock(s->loadsMutex);
    s->rewardedLoads.retryDue();
  }
  return requestAndLoadRewardedAd(s);
}

void AdsManager::ShowRewardedAd() {
  // The loaded state is the caller's to test (isRewardedAdsLoaded).
  if (auto ad = shared_->rewarded()) {
    ad->show();
  } else {
    say("Rewarded ad is not ready yet.");
  }
}

bool AdsManager::canShowRewardedAd() const {
  const auto ad = shared_->rewarded();
  return isRewardedAdsLoaded.load() && ad && ad->isLoaded();
}

void AdsManager::showRewardedHelp() { GameManager::Instance().skipCurrentLevel(); }

ads::HandlerFailure AdsManager::requestInterstitial(const platform::Counted<Shared>& s, LoadChain::Ticket) {
  loadInterstitial(*s);
  return std::nullopt;
}

ads::HandlerFailure AdsManager::requestRewarded(const platform::Counted<Shared>& s, LoadChain::Ticket) {
  return requestAndLoadRewardedAd(s);
}

ads::HandlerFailure AdsManager::Interstitial_OnAdLoaded(const platform::Counted<Shared>& s, LoadChain::Ticket) {
  std::lock_guard lock(s->loadsMutex);
  s->interstitialLoads.loaded(s->interstitialLoads.inFlight());
  return std::nullopt;
}

// The first failure in a row is retried at once, later ones after a wait; a late or repeated
// failure of a load no longer in flight starts nothing.
ads::HandlerFailure AdsManager::loadFailed(const platform::Counted<Shared>& s, LoadChain Shared::*chain,
                                           LoadChain::Ticket ticket, Step request, Step retry) {
  std::optional<double> wait;
  {
    std::lock_guard lock(s->loadsMutex);
    LoadChain& c = (*s).*chain;
    wait = c.failed(ticket != 0 ? ticket : c.inFlight());
  }
  if (!wait) return std::nullopt;
  if (*wait > 0) return retryAfter(s, chain, *wait, retry);
  return request(s, 0);
}

ads::HandlerFailure AdsManager::Interstitial_OnAdFailedToLoad(const platform::Counted<Shared>& s, LoadChain::Ticket) {
  // The interstitial is one advert loaded again and again: its failure answers the load in flight.
  return loadFailed(s, &Shared::interstitialLoads, 0, requestInterstitial, retryInterstitial);
}

ads::HandlerFailure AdsManager::HandleRewardedAdLoaded(const platform::Counted<Shared>& s, LoadChain::Ticket ticket) {
  {
    std::lock_guard lock(s->loadsMutex);
    s->rewardedLoads.loaded(ticket);
  }
  // Whichever of the manager's rewarded adverts loaded, the flag is set.
  return s->handOver(s, rewardedLoadedOnMain);
}

ads::HandlerFailure AdsManager::rewardedLoadedOnMain(const platform::Counted<Shared>& s, LoadChain::Ticket) {
  s->isRewardedAdsLoaded.store(true);
  return std::nullopt;
}

ads::HandlerFailure AdsManager::RewardedAd_OnAdFailedToLoad(const platform::Counted<Shared>& s, LoadChain::Ticket ticket) {
  return loadFailed(s, &Shared::rewardedLoads, ticket, requestRewarded, retryRewarded);
}

ads::HandlerFailure AdsManager::HandleRewardedAdClosed(const platform::Counted<Shared>& s, LoadChain::Ticket) {
  return s->handOver(s, rewardedClosedOnMain);
}

ads::HandlerFailure AdsManager::rewardedClosedOnMain(const platform::Counted<Shared>& s, LoadChain::Ticket) {
  // Taken and cleared in one step, so a reward reported while the skip runs is kept for the
  // next close instead of being cleared unseen.
  if (s->isRewardedAdShowed.exchange(false)) showRewardedHelp();
  sayFailure(requestAndLoadRewardedAd(s));
  return std::nullopt;
}

ads::HandlerFailure AdsManager::HandleUserEarnedReward(const platform::Counted<Shared>& s, LoadChain::Ticket ticket) {
  LoadChain::Ticket through = s->rewardedThrough.load();
  do {
    if (through >= ticket) return std::nullopt;  // this advert's reward was counted already
  } while (!s->rewardedThrough.compare_exchange_weak(through, ticket));
  s->isRewardedAdShowed.store(true);
  return std::nullopt;
}

}  // namespace tracery
