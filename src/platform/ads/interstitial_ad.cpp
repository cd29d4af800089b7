/*
 * Builds interstitial adverts: the short constructor fetches the installed network and delegates
 * to the other, which creates the advert on it.
 */
#include "platform/ads/interstitial_ad.h"

#include "platform/ads/mobile_ads.h"

namespace tracery::platform::ads {

InterstitialAd::InterstitialAd(std::string adUnit)
    : InterstitialAd(std::move(adUnit), MobileAds::network()) {}

InterstitialAd::InterstitialAd(std::string adUnit, const std::shared_ptr<AdNetwork>& network)
    : advert_(Advert::create(AdFormat::Interstitial, std::move(adUnit), network)) {}

}  // namespace tracery::platform::ads
