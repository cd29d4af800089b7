#pragma once
// A banner for one ad unit, at a size and a screen position. Safe to use from any thread.

#include <string>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/advert.h"
#include "platform/counted.h"

namespace tracery::platform::ads {

class BannerView {
 public:
  // A banner on the installed network (MobileAds::network()); throws std::invalid_argument
  // when none is installed.
  BannerView(std::string adUnit, AdSize size, AdPosition position);
  // A banner on `network`.
  BannerView(std::string adUnit, AdSize size, AdPosition position,
             const Counted<AdNetwork>& network);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // Starts filling the banner in the background.
  void loadAd(const AdRequest& request) { advert_->load(request); }
  // Makes the banner visible (once filled).
  void show() { advert_->show(); }
  // Makes the banner invisible.
  void hide() { advert_->hide(); }

  // The banner's size.
  AdSize size() const { return size_; }
  // Where the banner stands.
  AdPosition position() const { return advert_->position(); }

  // Raised when a fill completes.
  AdEvent<>& onAdLoaded() { return advert_->loaded; }
  // Raised when a fill fails.
  AdEvent<const AdError&>& onAdFailedToLoad() { return advert_->failedToLoad; }

 private:
  AdSize size_;
  Counted<Advert> advert_;
};

}  // namespace tracery::platform::ads
