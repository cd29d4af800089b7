#pragma once
// Draws the house network's adverts above the scenes with the canvas primitives: the banner
// strip, and the full-screen interstitial or rewarded card with its close control and
// countdown. Timers show whole seconds, so the picture changes once a second, not every
// frame, and an unchanged frame is not drawn again. Fractions of the screen are fractions of
// the design frame. Uses nothing of the browser, so any backend can draw with it.

#include <optional>

#include "platform/ads/house_banner.h"
#include "platform/ads/house_overlay.h"
#include "platform/canvas.h"

namespace tracery::platform {

class HouseAdPainter {
 public:
  // The colours of the adverts.
  struct Look {
    Color scrim{0.02f, 0.03f, 0.06f, 0.92f};
    Color card{0.09f, 0.11f, 0.18f, 1.0f};
    Color cardEdge{1.0f, 1.0f, 1.0f, 0.14f};
    Color title{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    Color text{0.92f, 0.94f, 1.0f, 1.0f};
    Color muted{0.62f, 0.66f, 0.78f, 1.0f};
    Color strip{0.10f, 0.12f, 0.20f, 1.0f};
    Color accent{0.0f, 1.0f, 1.0f, 1.0f};
  };

  HouseAdPainter() = default;
  explicit HouseAdPainter(Look look) : look_(look) {}

  // Draws the banner (when visible) and then the full-screen advert (when one is on screen).
  void paint(Canvas& canvas, const std::optional<ads::HouseOverlay>& overlay, const ads::HouseBanner& banner) const;

 private:
  void paintBanner(Canvas& canvas, const ads::HouseBanner& banner) const;
  void paintOverlay(Canvas& canvas, const ads::HouseOverlay& overlay) const;
  Look look_;
};

}  // namespace tracery::platform
