/*
 * Builds a banner's Advert on the network installed at that moment or on the one passed in;
 * installing another network later does not move the banner.
 */
#include "platform/ads/banner_view.h"

#include "platform/ads/mobile_ads.h"

namespace tracery::platform::ads {

BannerView::BannerView(std::string adUnit, AdSize size, AdPosition position)
    : BannerView(std::move(adUnit), size, position, MobileAds::network()) {}

BannerView::BannerView(std::string adUnit, AdSize size, AdPosition position,
                       const Counted<AdNetwork>& network)
    : size_(size),
      advert_(Advert::create(AdFormat::Banner, std::move(adUnit), network, position)) {}

}  // namespace tracery::platform::ads
