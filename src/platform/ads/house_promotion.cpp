/*
 * Maps an advert format to its title and line, string literals that outlive any view of them.
 */
#include "platform/ads/house_promotion.h"

namespace tracery::platform::ads {

HousePromotion housePromotion(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return {"Tracery", "One stroke, every line: 120 figures to trace."};
    case AdFormat::Interstitial:
      return {"Tracery", "Every figure has a way through. Find it in one stroke."};
    case AdFormat::Rewarded: return {"Tracery", "Watch to the end to skip this level."};
  }
  // Reached only by a value that matches no case above.
  return {"Tracery", ""};
}

}  // namespace tracery::platform::ads
