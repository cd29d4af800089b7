#pragma once
// A full-screen interstitial advert for one ad unit. One object may be loaded and shown again
// and again. Safe to use from any thread; events arrive on the network's delivering thread.

#include <memory>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/ads/advert.h"

namespace tracery::platform::ads {

class InterstitialAd {
 public:
  // An interstitial on the installed network (MobileAds::network()), not loaded; throws
  // std::invalid_argument when none is installed.
  explicit InterstitialAd(std::string adUnit);
  // An interstitial on `network`, not loaded.
  InterstitialAd(std::string adUnit, const std::shared_ptr<AdNetwork>& network);
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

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
  // Raised when the player closes the advert.
  AdEvent<>& onAdClosed() { return advert_->closed; }
  // Raised when a show put nothing on screen.
  AdEvent<const AdError&>& onAdFailedToShow() { return advert_->failedToShow; }

 private:
  std::shared_ptr<Advert> advert_;
};

}  // namespace tracery::platform::ads
