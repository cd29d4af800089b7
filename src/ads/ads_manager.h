#pragma once
// Banner, interstitial and rewarded adverts; an earned reward skips the current level.
//
// Loads: at most one load or scheduled retry per format is in flight, and a request made
// meanwhile joins it. A failed load is retried at once the first time; after that the retry
// waits 1 s, 2 s, 4 s, ... up to 60 s (LoadChain), on the network's timer, until a load
// completes. A network that fails at once (offline) so costs a few requests a minute, and
// visits to the screens that ask for adverts never start a second chain.
//
// Threads: the public operations, set-up and the actions handed to the main-thread dispatcher
// run on the main thread; the SDK's event handlers run on its delivering thread. Everything
// a handler reaches lives in a shared block (Shared) that the SDK callbacks hold weakly, so a
// handler that is still running when the manager goes away only touches memory it keeps
// alive itself, and never the engine's handles (which are main-thread only).

#include <atomic>
#include <initializer_list>
#include <utility>
#include <string_view>

#include "ads/load_chain.h"
#include "platform/ads/ad_event.h"
#include "platform/component.h"
#include "platform/counted.h"
#include "platform/main_thread_dispatcher.h"
#include "platform/ref.h"

namespace tracery {

namespace platform::ads {
class AdRequest;
}

class AdsManager final : public platform::ComponentOf<AdsManager> {
  // Declared first: isRewardedAdsLoaded below refers into it.
  struct Shared;
  platform::Counted<Shared> shared_;

 public:
  static constexpr std::string_view typeName = "AdsManager";
  // Registers the public operations and the accessor by name.
  static void describe(platform::TypeBuilder<AdsManager>& t);

  // The live manager (logs every call), created on first use on "_AdsManager".
  static AdsManager& Instance();

  // Connects the SDK to this world's main-thread dispatcher (and to a network, if the
  // program installed none).
  void awake() override;
  // Set-up: the SDK, the banner, the interstitial, the first loads.
  void start() override;

  // Loads the interstitial unless it is loaded.
  void LoadInterstitial();
  // Whether the interstitial is loaded.
  bool isInterstitialRedy() const;
  // Shows the interstitial `time` seconds later, if it is loaded then.
  void ShowInterstitialDelayed(float time);
  // Shows the interstitial if it is loaded.
  void ShowInterstitialAds();
  // Shows the banner.
  void ShowBannerAds();
  // Hides the banner.
  void HideBannerAds();
  // Requests and loads a new rewarded advert unless one is loaded.
  void RequestAndLoadRewardedAd();
  // Shows the rewarded advert.
  void ShowRewardedAd();
  // Whether ShowRewardedAd would put an advert on screen now: isRewardedAdsLoaded, and the
  // current rewarded advert is loaded (the flag alone also reads true while one is showing).
  bool canShowRewardedAd() const;

  // A rewarded advert finished loading since the last request. Lives in the shared block,
  // because a failed load handled on the SDK's thread clears it.
  std::atomic<bool>& isRewardedAdsLoaded;

  // A manager with no adverts yet; a copy is a manager of its own, set up at its own start.
  AdsManager();
  AdsManager(const AdsManager&);
  // Drops the events still arriving for this manager and disconnects the dispatcher it connected.
  ~AdsManager() override;

 private:
  // A new empty ad request.
  static platform::ads::AdRequest CreateAdRequest();
  // The reward's level skip (guarded).
  static void showRewardedHelp();

  // The shared block behind a callback, when its manager is still there.
  static platform::Counted<Shared> liveShared(const platform::CountedWeak<Shared>& weak);
  // What every SDK event handler, retry timer and hand-over of this manager is: a step below,
  // run on the shared block while the manager lives, with the load it answers.
  struct Hook;
  using Step = platform::ads::HandlerFailure (*)(const platform::Counted<Shared>& s, LoadChain::Ticket ticket);
  // The callback that runs `step` for load `ticket` on the block behind `weak` while it lives.
  static platform::ads::AdAction hook(const platform::CountedWeak<Shared>& weak, Step step, LoadChain::Ticket ticket = 0);
  // Subscribes a hook of each step for load `ticket` to its event.
  static void listen(const platform::Counted<Shared>& s, LoadChain::Ticket ticket,
                     std::initializer_list<std::pair<platform::ads::AdEventList*, Step>> events);

  // The steps behind the operations that also run on the delivering thread.
  static void loadInterstitial(Shared& s);
  static platform::ads::HandlerFailure requestAndLoadRewardedAd(const platform::Counted<Shared>& s);
  // Runs `retry` after `seconds` on the network's timer, once the chain's retry is due.
  static platform::ads::HandlerFailure retryAfter(const platform::Counted<Shared>& s, LoadChain Shared::*chain,
                                                  double seconds, Step retry);
  static platform::ads::HandlerFailure retryInterstitial(const platform::Counted<Shared>& s, LoadChain::Ticket);
  static platform::ads::HandlerFailure retryRewarded(const platform::Counted<Shared>& s, LoadChain::Ticket);

  // SDK event handlers (delivering thread; the two hand-overs queue work for the main thread).
  // Load events name the load they answer (LoadChain tickets), as the earned reward names its
  // advert's. What fails (no network, no dispatcher) is returned to the network, which logs it.
  // The next load of a format (the interstitial's also follows its close).
  static platform::ads::HandlerFailure requestInterstitial(const platform::Counted<Shared>& s, LoadChain::Ticket);
  static platform::ads::HandlerFailure requestRewarded(const platform::Counted<Shared>& s, LoadChain::Ticket);
  // A failed load of `chain`, `ticket` (0: the load in flight): `request` again at once, or
  // `retry` after the chain's wait.
  static platform::ads::HandlerFailure loadFailed(const platform::Counted<Shared>& s, LoadChain Shared::*chain,
                                                  LoadChain::Ticket ticket, Step request, Step retry);
  static platform::ads::HandlerFailure Interstitial_OnAdLoaded(const platform::Counted<Shared>& s, LoadChain::Ticket);
  static platform::ads::HandlerFailure Interstitial_OnAdFailedToLoad(const platform::Counted<Shared>& s,
                                                                     LoadChain::Ticket);
  static platform::ads::HandlerFailure HandleRewardedAdLoaded(const platform::Counted<Shared>& s, LoadChain::Ticket ticket);
  static platform::ads::HandlerFailure RewardedAd_OnAdFailedToLoad(const platform::Counted<Shared>& s,
                                                                   LoadChain::Ticket ticket);
  static platform::ads::HandlerFailure HandleRewardedAdClosed(const platform::Counted<Shared>& s, LoadChain::Ticket);
  static platform::ads::HandlerFailure HandleUserEarnedReward(const platform::Counted<Shared>& s, LoadChain::Ticket ticket);
  // Their main-thread halves.
  static platform::ads::HandlerFailure rewardedLoadedOnMain(const platform::Counted<Shared>& s, LoadChain::Ticket);
  static platform::ads::HandlerFailure rewardedClosedOnMain(const platform::Counted<Shared>& s, LoadChain::Ticket);

  static inline platform::Ref<AdsManager> instance;
  // The dispatcher this manager connected the SDK to (main thread only).
  platform::MainThreadDispatcher* dispatcher_ = nullptr;
};

}  // namespace tracery
