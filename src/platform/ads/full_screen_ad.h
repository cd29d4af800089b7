#pragma once
// What the interstitial and the rewarded advert share: a full-screen advert for one ad unit
// that loads in the background, shows once per load, and reports its events. Safe to use
// from any thread; events arrive on the network's delivering thread.

#include <string>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/advert.h"
#include "platform/counted.h"

namespace tracery::platform::ads {

class FullScreenAd {
 public:
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  // Starts loading in the background: later onAdLoaded or onAdFailedToLoad.
  void loadAd(const AdRequest& request) { advert_->load(request); }
  // Puts the advert on screen if it is loaded (it then stops being loaded); otherwise shows
  // nothing and raises onAdFailedToShow.
  void show() { advert_->show(); }
  // Whether a load has completed since the last show was asked.
  bool isLoaded() const { return advert_->isLoaded(); }

  // Raised when a load completes (isLoaded() is already true).
  AdEvent<>& onAdLoaded() { return advert_->loaded; }
  // Raised when a load fails.
  AdEvent<const AdError&>& onAdFailedToLoad() { return advert_->failedToLoad; }
  // Raised when the advert goes on screen.
  AdEvent<>& onAdOpening() { return advert_->opening; }
  // Raised when the advert is closed (for a rewarded advert: earned or not).
  AdEvent<>& onAdClosed() { return advert_->closed; }
  // Raised when a show put nothing on screen.
  AdEvent<const AdError&>& onAdFailedToShow() { return advert_->failedToShow; }

 protected:
  // An advert of `format` on the installed network (MobileAds::network()); throws
  // std::invalid_argument when none is installed.
  FullScreenAd(AdFormat format, std::string adUnit);
  // An advert of `format` on `network`, not loaded.
  FullScreenAd(AdFormat format, std::string adUnit, const Counted<AdNetwork>& network);
  ~FullScreenAd() = default;

  Counted<Advert> advert_;
};

}  // namespace tracery::platform::ads
