#pragma once
// A full-screen interstitial advert for one ad unit. One object may be loaded and shown again
// and again. Safe to use from any thread; events arrive on the network's delivering thread.

#include <string>

#include "platform/ads/full_screen_ad.h"
#include "platform/counted.h"

namespace tracery::platform::ads {

class InterstitialAd final : public FullScreenAd {
 public:
  // An interstitial on the installed network (MobileAds::network()), not loaded; throws
  // std::invalid_argument when none is installed.
  explicit InterstitialAd(std::string adUnit) : FullScreenAd(AdFormat::Interstitial, std::move(adUnit)) {}
  // An interstitial on `network`, not loaded.
  InterstitialAd(std::string adUnit, const Counted<AdNetwork>& network)
      : FullScreenAd(AdFormat::Interstitial, std::move(adUnit), network) {}
};

}  // namespace tracery::platform::ads
