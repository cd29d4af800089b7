/*
 * Builds rewarded adverts: the short constructor fetches the installed network and delegates to
 * the other, which creates the advert on it.
 */
#include "platform/ads/rewarded_ad.h"

#include "platform/ads/mobile_ads.h"

namespace tracery::platform::ads {

RewardedAd::RewardedAd(std::string adUnit) : RewardedAd(std::move(adUnit), MobileAds::network()) {}

RewardedAd::RewardedAd(std::string adUnit, const std::shared_ptr<AdNetwork>& network)
    : advert_(Advert::create(AdFormat::Rewarded, std::move(adUnit), network)) {}

}  // namespace tracery::platform::ads
