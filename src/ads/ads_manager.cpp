#include "ads/ads_manager.h"

#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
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
  void handOver(const std::shared_ptr<Shared>& self, std::function<void(const std::shared_ptr<Shared>&)> work) {
    std::lock_guard lock(lifeMutex);
    if (!alive.load()) return;
    MobileAds::runOnMainThread([weak = std::weak_ptr<Shared>(self), work = std::move(work)] {
      auto s = weak.lock();
      if (s && s->alive.load()) work(s);
    });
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

std::string failureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown failure";
  }
}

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

// Set-up has no guard: a failing step ends it there.
void AdsManager::start() {
  Shared& s = *shared_;
  MobileAds::initialise([](const ads::InitializationStatus&) {});

  s.bannerView = std::make_shared<ads::BannerView>(s.bannerId, ads::AdSize::fullWidth(), ads::AdPosition::Bottom);
  s.bannerView->loadAd(CreateAdRequest());

  s.interstitialADS = std::make_shared<ads::InterstitialAd>(s.interstitialId);
  std::weak_ptr<Shared> weak = shared_;
  s.interstitialADS->onAdClosed().subscribe([weak] {
    if (auto p = liveShared(weak)) Interstitial_OnAdClosed(*p);
  });
  s.interstitialADS->onAdFailedToLoad().subscribe([weak](const ads::AdError&) {
    if (auto p = liveShared(weak)) Interstitial_OnAdFailedToLoad(p);
  });
  // Only to end the retry chain: the interstitial's loaded state is the SDK's.
  s.interstitialADS->onAdLoaded().subscribe([weak] {
    if (auto p = liveShared(weak)) p->withLoads(p->interstitialLoads, [](LoadChain& c) { c.loaded(c.inFlight()); });
  });

  MobileAds::setRequestConfiguration(
      ads::RequestConfiguration::Builder()
          .setTagForChildDirectedTreatment(ads::TagForChildDirectedTreatment::Unspecified)
          .build());
  MobileAds::initialise([](const ads::InitializationStatus&) {});

  RequestAndLoadRewardedAd();
  LoadInterstitial();
}

ads::AdRequest AdsManager::CreateAdRequest() { return ads::AdRequest::Builder().build(); }

void AdsManager::LoadInterstitial() { loadInterstitial(*shared_); }

void AdsManager::loadInterstitial(Shared& s) {
  try {
    if (!s.interstitialADS) throw std::logic_error(kNoInterstitial);
    if (s.interstitialADS->isLoaded()) return;
    // A load or retry in flight: this request joins it.
    const auto ticket = s.withLoads(s.interstitialLoads, [](LoadChain& c) { return c.start(); });
    if (!ticket) return;
    try {
      s.interstitialADS->loadAd(CreateAdRequest());
    } catch (...) {
      s.withLoads(s.interstitialLoads, [&](LoadChain& c) { c.abandon(*ticket); });
      throw;
    }
  } catch (...) {
    platform::logLine("AdsManager line 130 Error" + failureText(std::current_exception()));
  }
}

bool AdsManager::isInterstitialRedy() const {
  const auto& interstitial = shared_->interstitialADS;
  return interstitial && interstitial->isLoaded();
}

void AdsManager::ShowInterstitialDelayed(float time) { world().invoke(*this, "ShowInterstitialAds", time); }

void AdsManager::ShowInterstitialAds() {
  try {
    const auto& interstitial = shared_->interstitialADS;
    if (interstitial && interstitial->isLoaded()) interstitial->show();
  } catch (...) {
    // Dropped without a line: the player simply sees no advert.
  }
}

void AdsManager::ShowBannerAds() {
  try {
    if (shared_->bannerView) shared_->bannerView->show();
  } catch (...) {
    // Dropped without a line, like a missing banner before set-up.
  }
}

void AdsManager::HideBannerAds() {
  try {
    if (!shared_->bannerView) throw std::logic_error(kNoBanner);
    shared_->bannerView->hide();
  } catch (...) {
    platform::logLine("AdsManager line 113 Error" + failureText(std::current_exception()));
  }
}

void AdsManager::RequestAndLoadRewardedAd() { requestAndLoadRewardedAd(shared_); }

// Not guarded. Runs on the main thread, or on the delivering thread after a failed load.
void AdsManager::requestAndLoadRewardedAd(const std::shared_ptr<Shared>& s) {
  if (auto current = s->rewarded(); current && current->isLoaded()) return;
  // A load or retry in flight: this request joins it.
  const auto ticket = s->withLoads(s->rewardedLoads, [](LoadChain& c) { return c.start(); });
  if (!ticket) return;
  try {
    platform::logLine("Requesting Rewarded Ad.");
    s->isRewardedAdsLoaded.store(false);

    auto fresh = std::make_shared<ads::RewardedAd>(s->androidRewardedADS);
    // The previous advert is not unsubscribed: its late events reach this manager too.
    s->setRewarded(fresh);

    std::weak_ptr<Shared> weak = s;
    fresh->onAdLoaded().subscribe([weak, t = *ticket] {
      if (auto p = liveShared(weak)) HandleRewardedAdLoaded(p, t);
    });
    fresh->onAdFailedToLoad().subscribe([weak, t = *ticket](const ads::AdError&) {
      if (auto p = liveShared(weak)) RewardedAd_OnAdFailedToLoad(p, t);
    });
    fresh->onAdClosed().subscribe([weak] {
      if (auto p = liveShared(weak)) HandleRewardedAdClosed(p);
    });
    // One advert is shown once and so grants one reward, however often the SDK repeats it.
    auto reported = std::make_shared<std::atomic<bool>>(false);
    fresh->onUserEarnedReward().subscribe([weak, reported](const ads::Reward&) {
      if (auto p = liveShared(weak)) HandleUserEarnedReward(*p, *reported);
    });

    fresh->loadAd(CreateAdRequest());
  } catch (...) {
    s->withLoads(s->rewardedLoads, [&](LoadChain& c) { c.abandon(*ticket); });
    throw;
  }
}

void AdsManager::retryAfter(const std::shared_ptr<Shared>& s, LoadChain Shared::*chain, double seconds,
                            void (*retry)(const std::shared_ptr<Shared>&)) {
  std::weak_ptr<Shared> weak = s;
  try {
    MobileAds::runAfter(seconds, [weak, chain, retry] {
      auto p = liveShared(weak);
      if (!p) return;
      p->withLoads((*p).*chain, [](LoadChain& c) { c.retryDue(); });
      retry(p);
    });
  } catch (...) {
    // No timer (no network): the next request starts a load.
    s->withLoads((*s).*chain, [](LoadChain& c) { c.retryDue(); });
    throw;
  }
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

void AdsManager::showRewardedHelp() {
  try {
    GameManager::Instance().skipCurrentLevel();
  } catch (...) {
    // Dropped without a line.
  }
}

void AdsManager::Interstitial_OnAdClosed(Shared& s) { loadInterstitial(s); }

// The first failure in a row is retried at once, later ones after a wait; a late or repeated
// failure of a load no longer in flight starts nothing.
void AdsManager::Interstitial_OnAdFailedToLoad(const std::shared_ptr<Shared>& s) {
  const auto wait = s->withLoads(s->interstitialLoads, [](LoadChain& c) { return c.failed(c.inFlight()); });
  if (!wait) return;
  if (*wait > 0) {
    retryAfter(s, &Shared::interstitialLoads, *wait, [](const std::shared_ptr<Shared>& p) { loadInterstitial(*p); });
    return;
  }
  loadInterstitial(*s);
}

void AdsManager::HandleRewardedAdLoaded(const std::shared_ptr<Shared>& s, LoadChain::Ticket ticket) {
  s->withLoads(s->rewardedLoads, [&](LoadChain& c) { c.loaded(ticket); });
  // Whichever of the manager's rewarded adverts loaded, the flag is set.
  s->handOver(s, [](const std::shared_ptr<Shared>& p) { p->isRewardedAdsLoaded.store(true); });
}

void AdsManager::RewardedAd_OnAdFailedToLoad(const std::shared_ptr<Shared>& s, LoadChain::Ticket ticket) {
  const auto wait = s->withLoads(s->rewardedLoads, [&](LoadChain& c) { return c.failed(ticket); });
  if (!wait) return;
  if (*wait > 0) {
    retryAfter(s, &Shared::rewardedLoads, *wait, requestAndLoadRewardedAd);
    return;
  }
  requestAndLoadRewardedAd(s);
}

void AdsManager::HandleRewardedAdClosed(const std::shared_ptr<Shared>& s) {
  s->handOver(s, [](const std::shared_ptr<Shared>& p) {
    // Taken and cleared in one step, so a reward reported while the skip runs is kept for
    // the next close instead of being cleared unseen.
    if (p->isRewardedAdShowed.exchange(false)) showRewardedHelp();
    requestAndLoadRewardedAd(p);
  });
}

void AdsManager::HandleUserEarnedReward(Shared& s, std::atomic<bool>& reportedByThisAdvert) {
  if (reportedByThisAdvert.exchange(true)) return;
  s.isRewardedAdShowed.store(true);
}

}  // namespace tracery
