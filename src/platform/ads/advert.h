#pragma once
// The shared state of one advert: its format, ad unit, loaded state and events. BannerView,
// InterstitialAd and RewardedAd are handles on an Advert; the network holds the same Advert
// while a load or show is pending, so its events keep coming while anything holds it, even
// after the handle that started the load is gone.

#include <mutex>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_types.h"
#include "platform/counted.h"

namespace tracery::platform::ads {

class Advert : public CountedFromThis {
 public:
  // A new advert of `format` for `adUnit` on `network` (not loaded); `position` is where a
  // banner stands. Throws std::invalid_argument when no network is given (a caller's error:
  // callers that may lack a network check MobileAds::network() first).
  static Counted<Advert> create(AdFormat format, std::string adUnit,
                                const Counted<AdNetwork>& network,
                                AdPosition position = AdPosition::Bottom);

  // Only create() can name the key, so every Advert is made there (and is counted).
  class Key {
    friend class Advert;
    Key() = default;
  };
  Advert(Key, AdFormat format, std::string adUnit, CountedWeak<AdNetwork> network, AdPosition position);
  Advert(const Advert&) = delete;
  Advert& operator=(const Advert&) = delete;

  // The advert's format.
  AdFormat format() const { return format_; }
  // The ad unit the advert was made for; a build setting, so never log it.
  const std::string& adUnit() const { return adUnit_; }
  // Where a banner stands on the screen.
  AdPosition position() const { return position_; }

  // --- what the handles ask (any thread) ---

  // Whether a load has completed since the last show was asked.
  bool isLoaded() const;
  // Asks the network to load the advert. Once the network has shut down this does nothing.
  void load(const AdRequest& request);
  // A banner becomes visible. A full-screen advert that is loaded goes on screen and is no
  // longer loaded; one that is not loaded shows nothing and raises failed-to-show.
  void show();
  // A banner becomes invisible.
  void hide();

  // --- what the network reports (its delivering thread) ---
  // Each raises its event and returns the failure of the handler that failed, if one did.

  // A load completed: the advert is loaded, then the loaded event is raised.
  HandlerFailure deliverLoaded();
  // A load failed.
  HandlerFailure deliverFailedToLoad(const AdError& error);
  // The advert went on screen.
  HandlerFailure deliverOpening();
  // The player closed the advert.
  HandlerFailure deliverClosed();
  // The player earned the reward of a rewarded advert.
  HandlerFailure deliverEarnedReward(const Reward& reward);
  // A show was asked but nothing went on screen.
  HandlerFailure deliverFailedToShow(const AdError& error);

  AdEvent<> loaded;
  AdEvent<const AdError&> failedToLoad;
  AdEvent<> opening;
  AdEvent<> closed;
  AdEvent<const Reward&> earnedReward;
  AdEvent<const AdError&> failedToShow;

 private:
  const AdFormat format_;
  const std::string adUnit_;
  const AdPosition position_;
  // Weak, so that adverts held by the game never keep a network (and its thread) alive.
  const CountedWeak<AdNetwork> network_;
  mutable std::mutex mutex_;
  bool loaded_ = false;
};

}  // namespace tracery::platform::ads
