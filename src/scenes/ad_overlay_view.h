#pragma once
// The house network's adverts as the player sees them, drawn above the scenes with the canvas
// primitives: the banner strip (a bottom banner across the screen's bottom edge, in the strip
// the frame is fitted above), and the full-screen interstitial or rewarded card with its
// close control and countdown. Nothing here knows a backend, so the desktop, the browser and
// screenshots share it. Timers show whole seconds, so an advert's picture changes once a
// second and an unchanged frame need not be drawn again.

#include <optional>

#include "platform/ads/house_banner.h"
#include "platform/ads/house_overlay.h"
#include "platform/frame_fit.h"
#include "platform/math.h"

namespace tracery::platform {
class Canvas;
}

namespace tracery {

class AdOverlayView {
 public:
  // Draws the banner (when visible), then the full-screen advert (when one is on screen), for
  // a screen the frame is fitted into as `screen` says (drawing must not be clipped to the frame).
  static void draw(platform::Canvas& canvas, const std::optional<platform::ads::HouseOverlay>& overlay,
                   const platform::ads::HouseBanner& banner, const platform::FrameFit& screen);

  // The share of the screen's height kept free at the bottom for a bottom banner: its strip's,
  // whether or not one shows just now, so the frame never jumps under a finger when a banner
  // comes or goes (0 for a top banner, which is drawn over the frame).
  static float reservedBottom(const platform::ads::HouseBanner& banner);

  // The position of world point `world` in fractions of the design frame from its top-left
  // corner (outside 0..1 on a letterbox bar): the coordinates the house network's taps use.
  static platform::Vec2 frameFraction(platform::Vec2 world);

  // Whether a press at surface position `at` (window units, y down) of `screen` belongs to the
  // adverts: every press while a full-screen advert shows, and presses on a visible banner's strip.
  static bool takesPress(const std::optional<platform::ads::HouseOverlay>& overlay,
                         const platform::ads::HouseBanner& banner, const platform::FrameFit& screen,
                         platform::Vec2 at);

  // Whether a visible banner's strip covers surface position `at` of `screen`.
  static bool bannerContains(const platform::ads::HouseBanner& banner, const platform::FrameFit& screen,
                             platform::Vec2 at);

  // The whole seconds a countdown of `seconds` shows (rounded up; never below 0).
  static int wholeSeconds(double seconds);

 private:
  // The banner in its strip: `top` and `bottom` its edges, `left` and `right` the screen's, in world units.
  static void drawBanner(platform::Canvas& canvas, const platform::ads::HouseBanner& banner, platform::Vec2 topLeft,
                         platform::Vec2 bottomRight);
  static void drawCard(platform::Canvas& canvas, const platform::ads::HouseOverlay& overlay,
                       const platform::FrameFit& screen);
};

}  // namespace tracery
