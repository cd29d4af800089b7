#pragma once
// What a backend draws for the house network's banner: a strip across the full width.

#include "platform/ads/ad_types.h"
#include "platform/ads/house_promotion.h"

namespace tracery::platform::ads {

struct HouseBanner {
  bool visible = false;  // asked to show, not hidden since, and filled
  AdPosition position = AdPosition::Bottom;
  double heightFraction = 0;  // the strip's height as a fraction of the screen's
  HousePromotion promotion;
};

}  // namespace tracery::platform::ads
