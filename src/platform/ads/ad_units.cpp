/*
 * Turns three build settings into shared strings, and a setting left undefined stops the compile.
 */
#include "platform/ads/ad_units.h"

#ifndef TRACERY_AD_UNIT_BANNER
#error "TRACERY_AD_UNIT_BANNER must be defined by the build"
#endif
#ifndef TRACERY_AD_UNIT_INTERSTITIAL
#error "TRACERY_AD_UNIT_INTERSTITIAL must be defined by the build"
#endif
#ifndef TRACERY_AD_UNIT_REWARDED
#error "TRACERY_AD_UNIT_REWARDED must be defined by the build"
#endif

namespace tracery::platform::ads {

const std::string& bannerAdUnit() {
  // Built once, on the first call, even when threads race to it; the returned reference stays
  // valid until static objects are destroyed.
  static const std::string unit = TRACERY_AD_UNIT_BANNER;
  return unit;
}

const std::string& interstitialAdUnit() {
  static const std::string unit = TRACERY_AD_UNIT_INTERSTITIAL;
  return unit;
}

const std::string& rewardedAdUnit() {
  static const std::string unit = TRACERY_AD_UNIT_REWARDED;
  return unit;
}

}  // namespace tracery::platform::ads
