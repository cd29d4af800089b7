#include "ads/ads_manager.h"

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
  const std::string bannerId = ads::bannerAdUnit();
  const std::string interstitialId = ads::interstitialAdUnit();
  const std::string androidRewardedADS = ads::rewardedAdUnit();

  // Written once by set-up on the main thread. The handlers that read the interstitial on
  // the delivering thread are subscribed after the write, and the SDK's event lists are
  // locked, so those reads see it.
  std::shared_ptr<ads::BannerView> bannerView;
  std::shared_ptr<ads::InterstitialAd> interstitialADS;

  // The reward was reported for an advert, and the skip has not been made yet.
  std::atomic<bool> isRewardedAdShowed{false};
  // The manager's public isRewardedAdsLoaded.
  std::atomic<bool> isRewardedAdsLoaded{false};
  // False once the manager is destroyed: its events are then dropped.
  std::atomic<bool> alive{true};

  // The loads of the two full-screen formats (both threads start and answer them).
  LoadChain interstitialLoads;
  LoadChain rewardedLoads;
  // Runs `step` on `chain` under the chains' lock and returns what it returns.
  template <class Step>
  auto withLoads(LoadChain& chain, Step step) {
    std::lock_guard lock(loadsMutex);
    return step(chain);
  }

  // The current rewarded advert (read and replaced from both threads).
  std::shared_ptr<ads::RewardedAd> rewarded() const {
    std::lock_guard lock(rewardedAdMutex);
    return rewardedAd;
  }
  void setRewarded(std::shared_ptr<ads::RewardedAd> fresh) {
    std::shared_ptr<ads::RewardedAd> previous;
    {
      std::lock_guard lock(rewardedAdMutex);
      previous = std::exchange(rewardedAd, std::move(fresh));
    }
    // `previous` lets go here, outside the lock. The network still holds its advert while a
    // load or show is pending, so its events keep arriving.
  }

  // Hands `work` to the main thread, unless the manager has gone. Under the same lock as the
  // manager's retirement, so nothing is queued after the manager disconnected the dispatcher.
  ads::HandlerFailure handOver(const std::shared_ptr<Shared>& self, void (*work)(const std::shared_ptr<Shared>&)) {
    std::lock_guard lock(lifeMutex);
    if (!alive.load()) return std::nullopt;
    const bool queued = MobileAds::runOnMainThread([weak = std::weak_ptr<Shared>(self), work] {
      auto s = weak.lock();
      if (s && s->alive.load()) work(s);
    });
    if (!queued) return "no main-thread dispatcher is connected";
    return std::nullopt;
  }

  // The manager is going: later events are dropped and nothing more is queued.
  void retire() {
    std::lock_guard lock(lifeMutex);
    alive.store(false);
  }

 private:
  mutable std::mutex rewardedAdMutex;
  std::shared_ptr<ads::RewardedAd> rewardedAd;
  std::mutex lifeMutex;
  std::mutex loadsMutex;
};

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

const char* const kNoNetwork = "no advertising network is installed";
const char* const kNoInterstitial = "The interstitial is missing: it is created at set-up.";
const char* const kNoBanner = "The banner is missing: it is created at set-up.";

}  // namespace

std::shared_ptr<AdsManager::Shared> AdsManager::liveShared(const std::weak_ptr<Shared>& weak) {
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

AdsManager::AdsManager() : shared_(std::make_shared<Shared>()), isRewardedAdsLoaded(shared_->isRewardedAdsLoaded) {}

// A copy is a manager of its own: its own adverts, set up at its own start.
AdsManager::AdsManager(const AdsManager&)
    : platform::ComponentOf<AdsManager>(),
      shared_(std::make_shared<Shared>()),
      isRewardedAdsLoaded(shared_->isRewardedAdsLoaded) {}

AdsManager::~AdsManager() {
  shared_->retire();
  disconnectDispatcher(dispatcher_);
}

AdsManager& AdsManager::Instance() {
  platform::logLine("AdsManager.Instance call");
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
  const std::shared_ptr<ads::AdNetwork> network = MobileAds::network();
  if (!network || !MobileAds::initialise([](const ads::InitializationStatus&) {})) {
    platform::logLine(std::string("AdsManager: ") + kNoNetwork);
    return;
  }

  s.bannerView = std::make_shared<ads::BannerView>(s.bannerId, ads::AdSize::fullWidth(), ads::AdPosition::Bottom, network);
  s.bannerView->loadAd(CreateAdRequest());

  s.interstitialADS = std::make_shared<ads::InterstitialAd>(s.interstitialId, network);
  std::weak_ptr<Shared> weak = shared_;
  s.interstitialADS->onAdClosed().subscribe([weak] {
    if (auto p = liveShared(weak)) Interstitial_OnAdClosed(*p);
  });
  s.interstitialADS->onAdFailedToLoad().subscribe([weak](const ads::AdError&) -> ads::HandlerFailure {
    if (auto p = liveShared(weak)) return Interstitial_OnAdFailedToLoad(p);
    return std::nullopt;
  });
  // Only to end the retry chain: the interstitial's loaded state is the SDK's.
  s.interstitialADS->onAdLoaded().subscribe([weak] {
    if (auto p = liveShared(weak)) p->withLoads(p->interstitialLoads, [](LoadChain& c) { c.loaded(c.inFlight()); });
  });

  MobileAds::setRequestConfiguration(
      ads::RequestConfiguration::Builder()
          .setTagForChildDirectedTreatment(ads::TagForChildDirectedTreatment::Unspecified)
          .build());
  if (!MobileAds::initialise([](const ads::InitializationStatus&) {})) {
    platform::logLine(std::string("AdsManager: ") + kNoNetwork);
    return;
  }

  RequestAndLoadRewardedAd();
  LoadInterstitial();
}

ads::AdRequest AdsManager::CreateAdRequest() { return ads::AdRequest::Builder().build(); }

void AdsManager::LoadInterstitial() { loadInterstitial(*shared_); }

void AdsManager::loadInterstitial(Shared& s) {
  if (!s.interstitialADS) {
    platform::logLine(std::string("AdsManager line 130 Error") + kNoInterstitial);
    return;
  }
  if (s.interstitialADS->isLoaded()) return;
  // A load or retry in flight: this request joins it.
  const auto ticket = s.withLoads(s.interstitialLoads, [](LoadChain& c) { return c.start(); });
  if (!ticket) return;
  s.interstitialADS->loadAd(CreateAdRequest());
}

bool AdsManager::isInterstitialRedy() const {
  const auto& interstitial = shared_->interstitialADS;
  return interstitial && interstitial->isLoaded();
}

void AdsManager::ShowInterstitialDelayed(float time) { world().invoke(*this, "ShowInterstitialAds", time); }

void AdsManager::ShowInterstitialAds() {
  // Without an interstitial nothing is shown, without a line: the player simply sees no advert.
  const auto& interstitial = shared_->interstitialADS;
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void AdsManager::ShowBannerAds() {
  // Without a line, like a missing banner before set-up.
  if (shared_->bannerView) shared_->bannerView->show();
}

void AdsManager::HideBannerAds() {
  if (!shared_->bannerView) {
    platform::logLine(std::string("AdsManager line 113 Error") + kNoBanner);
    return;
  }
  shared_->bannerView->hide();
}

void AdsManager::RequestAndLoadRewardedAd() {
  if (const ads::HandlerFailure failure = requestAndLoadRewardedAd(shared_)) platform::logLine("AdsManager: " + *failure);
}

// Runs on the main thread, or on the delivering thread after a failed load (whose network
// logs a failure).
ads::HandlerFailure AdsManager::requestAndLoadRewardedAd(const std::shared_ptr<Shared>& s) {
  if (auto current = s->rewarded(); current && current->isLoaded()) return std::nullopt;
  // A load or retry in flight: this request joins it.
  const auto ticket = s->withLoads(s->rewardedLoads, [](LoadChain& c) { return c.start(); });
  if (!ticket) return std::nullopt;
  platform::logLine("Requesting Rewarded Ad.");
  s->isRewardedAdsLoaded.store(false);

  const std::shared_ptr<ads::AdNetwork> network = MobileAds::network();
  if (!network) {
    s->withLoads(s->rewardedLoads, [&](LoadChain& c) { c.abandon(*ticket); });
    return std::string(kNoNetwork) + " for a new " + std::string(ads::adFormatName(ads::AdFormat::Rewarded));
  }
  auto fresh = std::make_shared<ads::RewardedAd>(s->androidRewardedADS, network);
  // The previous advert is not unsubscribed: its late events reach this manager too.
  s->setRewarded(fresh);

  std::weak_ptr<Shared> weak = s;
  fresh->onAdLoaded().subscribe([weak, t = *ticket]() -> ads::HandlerFailure {
    if (auto p = liveShared(weak)) return HandleRewardedAdLoaded(p, t);
    return std::nullopt;
  });
  fresh->onAdFailedToLoad().subscribe([weak, t = *ticket](const ads::AdError&) -> ads::HandlerFailure {
    if (auto p = liveShared(weak)) return RewardedAd_OnAdFailedToLoad(p, t);
    return std::nullopt;
  });
  fresh->onAdClosed().subscribe([weak]() -> ads::HandlerFailure {
    if (auto p = liveShared(weak)) return HandleRewardedAdClosed(p);
    return std::nullopt;
  });
  // One advert is shown once and so grants one reward, however often the SDK repeats it.
  auto reported = std::make_shared<std::atomic<bool>>(false);
  fresh->onUserEarnedReward().subscribe([weak, reported](const ads::Reward&) {
    if (auto p = liveShared(weak)) HandleUserEarnedReward(*p, *reported);
  });

  fresh->loadAd(CreateAdRequest());
  return std::nullopt;
}

ads::HandlerFailure AdsManager::retryAfter(const std::shared_ptr<Shared>& s, LoadChain Shared::*chain, double seconds,
                                           ads::HandlerFailure (*retry)(const std::shared_ptr<Shared>&)) {
  std::weak_ptr<Shared> weak = s;
  const bool scheduled = MobileAds::runAfter(seconds, [weak, chain, retry]() -> ads::HandlerFailure {
    auto p = liveShared(weak);
    if (!p) return std::nullopt;
    p->withLoads((*p).*chain, [](LoadChain& c) { c.retryDue(); });
    return retry(p);
  });
  if (scheduled) return std::nullopt;
  // No timer (no network): the next request starts a load.
  s->withLoads((*s).*chain, [](LoadChain& c) { c.retryDue(); });
  return kNoNetwork;
}

void AdsManager::ShowRewardedAd() {
  // The loaded state is the caller's to test (isRewardedAdsLoaded).
  if (auto ad = shared_->rewarded()) {
    ad->show();
  } else {
    platform::logLine("Rewarded ad is not ready yet.");
  }
}

bool AdsManager::canShowRewardedAd() const {
  const auto ad = shared_->rewarded();
  return isRewardedAdsLoaded.load() && ad && ad->isLoaded();
}

void AdsManager::showRewardedHelp() { GameManager::Instance().skipCurrentLevel(); }

void AdsManager::Interstitial_OnAdClosed(Shared& s) { loadInterstitial(s); }

// The first failure in a row is retried at once, later ones after a wait; a late or repeated
// failure of a load no longer in flight starts nothing.
ads::HandlerFailure AdsManager::Interstitial_OnAdFailedToLoad(const std::shared_ptr<Shared>& s) {
  const auto wait = s->withLoads(s->interstitialLoads, [](LoadChain& c) { return c.failed(c.inFlight()); });
  if (!wait) return std::nullopt;
  if (*wait > 0) {
    return retryAfter(s, &Shared::interstitialLoads, *wait, [](const std::shared_ptr<Shared>& p) -> ads::HandlerFailure {
      loadInterstitial(*p);
      return std::nullopt;
    });
  }
  loadInterstitial(*s);
  return std::nullopt;
}

ads::HandlerFailure AdsManager::HandleRewardedAdLoaded(const std::shared_ptr<Shared>& s, LoadChain::Ticket ticket) {
  s->withLoads(s->rewardedLoads, [&](LoadChain& c) { c.loaded(ticket); });
  // Whichever of the manager's rewarded adverts loaded, the flag is set.
  return s->handOver(s, [](const std::shared_ptr<Shared>& p) { p->isRewardedAdsLoaded.store(true); });
}

ads::HandlerFailure AdsManager::RewardedAd_OnAdFailedToLoad(const std::shared_ptr<Shared>& s, LoadChain::Ticket ticket) {
  const auto wait = s->withLoads(s->rewardedLoads, [&](LoadChain& c) { return c.failed(ticket); });
  if (!wait) return std::nullopt;
  if (*wait > 0) return retryAfter(s, &Shared::rewardedLoads, *wait, requestAndLoadRewardedAd);
  return requestAndLoadRewardedAd(s);
}

ads::HandlerFailure AdsManager::HandleRewardedAdClosed(const std::shared_ptr<Shared>& s) {
  return s->handOver(s, [](const std::shared_ptr<Shared>& p) {
    // Taken and cleared in one step, so a reward reported while the skip runs is kept for
    // the next close instead of being cleared unseen.
    if (p->isRewardedAdShowed.exchange(false)) showRewardedHelp();
    if (const ads::HandlerFailure failure = requestAndLoadRewardedAd(p)) platform::logLine("AdsManager: " + *failure);
  });
}

void AdsManager::HandleUserEarnedReward(Shared& s, std::atomic<bool>& reportedByThisAdvert) {
  if (reportedByThisAdvert.exchange(true)) return;
  s.isRewardedAdShowed.store(true);
}

}  // namespace tracery
