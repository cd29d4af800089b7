/*
 * Both constructors end in Advert::create() without a position, so the advert carries the default
 * Bottom, which the house network reads only for banners.
 */
#include "platform/ads/full_screen_ad.h"

#include "platform/ads/mobile_ads.h"

namespace tracery::platform::ads {

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnit)
    : FullScreenAd(format, std::move(adUnit), MobileAds::network()) {}

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnit, const Counted<AdNetwork>& network)
    : advert_(Advert::create(format, std::move(adUnit), network)) {}

}  // namespace tracery::platform::ads
