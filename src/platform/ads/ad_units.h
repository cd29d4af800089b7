#pragma once
// The game's three ad-unit identifiers, compiled in from the build settings
// TRACERY_AD_UNIT_BANNER, TRACERY_AD_UNIT_INTERSTITIAL and TRACERY_AD_UNIT_REWARDED.
// They are issued by the advertising service: pass them to the SDK, never log them.

#include <string>

namespace tracery::platform::ads {

// Ad unit of the banner.
const std::string& bannerAdUnit();
// Ad unit of the interstitial.
const std::string& interstitialAdUnit();
// Ad unit of the rewarded advert.
const std::string& rewardedAdUnit();

}  // namespace tracery::platform::ads
