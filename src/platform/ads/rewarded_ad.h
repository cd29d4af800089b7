#pragma once
// A full-screen rewarded advert for one ad unit: watched through, it grants a reward. Safe to
// use from any thread; events arrive on the network's delivering thread.

#include <string>

#include "platform/ads/full_screen_ad.h"
#include "platform/counted.h"

namespace tracery::platform::ads {

class RewardedAd final : public FullScreenAd {
 public:
  // A rewarded advert on the installed network (MobileAds::network()), not loaded; throws
  // std::invalid_argument when none is installed.
  explicit RewardedAd(std::string adUnit) : FullScreenAd(AdFormat::Rewarded, std::move(adUnit)) {}
  // A rewarded advert on `network`, not loaded.
  RewardedAd(std::string adUnit, const Counted<AdNetwork>& network)
      : FullScreenAd(AdFormat::Rewarded, std::move(adUnit), network) {}

  // Raised when the player has earned the reward (before the close).
  AdEvent<const Reward&>& onUserEarnedReward() { return advert_->earnedReward; }
};

}  // namespace tracery::platform::ads
