#pragma once
// What a backend draws for the house network's full-screen advert, above every scene, while
// it takes all input. A snapshot: ask the network again each frame.

#include "platform/ads/ad_types.h"
#include "platform/ads/house_promotion.h"

namespace tracery::platform::ads {

struct HouseOverlay {
  // A rectangle in fractions of the screen, origin at the top-left corner.
  struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    // Whether the point (px, py), in the same fractions, lies inside.
    bool contains(double px, double py) const {
      return px >= x && px <= x + width && py >= y && py <= y + height;
    }
  };

  AdFormat format = AdFormat::Interstitial;  // interstitial or rewarded
  double secondsShown = 0;                   // since the advert went on screen
  bool closeEnabled = false;                 // whether pressing the close control closes it
  double secondsUntilClose = 0;              // interstitial: until the close control works
  double secondsUntilReward = 0;             // rewarded: the countdown; 0 once earned
  bool rewardEarned = false;                 // rewarded: the reward has been reported
  HousePromotion promotion;
  Rect closeControl;  // where the close control is drawn and taps on it count
};

}  // namespace tracery::platform::ads
