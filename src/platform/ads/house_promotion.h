#pragma once
// What the house network's adverts show: the game's own promotion, drawn by the backends.

#include <string_view>

#include "platform/ads/ad_types.h"

namespace tracery::platform::ads {

struct HousePromotion {
  std::string_view name;  // the title line (static text)
  std::string_view line;  // one line of text under it (static text)

  friend bool operator==(const HousePromotion&, const HousePromotion&) = default;
};

// The promotion an advert of `format` shows.
HousePromotion housePromotion(AdFormat format);

}  // namespace tracery::platform::ads
