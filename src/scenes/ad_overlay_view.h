#pragma once
// The house network's adverts as the player sees them, drawn above the scenes with the canvas
// primitives: the banner strip, and the full-screen interstitial or rewarded card with its
// close control and countdown. Nothing here knows a backend, so the desktop, the browser and
// screenshots share it. Timers show whole seconds, so an advert's picture changes once a
// second and an unchanged frame need not be drawn again.

#include <optional>

#include "platform/ads/house_banner.h"
#include "platform/ads/house_overlay.h"
#include "platform/math.h"

namespace tracery::platform {
class Canvas;
}

namespace tracery {

class AdOverlayView {
 public:
  // Draws the banner (when visible), then the full-screen advert (when one is on screen).
  static void draw(platform::Canvas& canvas, const std::optional<platform::ads::HouseOverlay>& overlay,
                   const platform::ads::HouseBanner& banner);

  // The position of world point `world` in fractions of the design frame from its top-left
  // corner (outside 0..1 on a letterbox bar): the coordinates the house network's taps use.
  static platform::Vec2 frameFraction(platform::Vec2 world);

  // Whether a press at frame fraction `at` belongs to the adverts: every press while a
  // full-screen advert shows, and presses on a visible banner's strip.
  static bool takesPress(const std::optional<platform::ads::HouseOverlay>& overlay,
                         const platform::ads::HouseBanner& banner, platform::Vec2 at);

  // Whether a visible banner's strip covers frame fraction `at`.
  static bool bannerContains(const platform::ads::HouseBanner& banner, platform::Vec2 at);

  // The whole seconds a countdown of `seconds` shows (rounded up; never below 0).
  static int wholeSeconds(double seconds);

 private:
  static void drawBanner(platform::Canvas& canvas, const platform::ads::HouseBanner& banner);
  static void drawCard(platform::Canvas& canvas, const platform::ads::HouseOverlay& overlay);
};

}  // namespace tracery
