#pragma once
// Who gets the pointer while the house network's adverts are on screen: a press that starts
// on an advert (a full-screen overlay takes every press, the banner those on its strip)
// belongs to the advert until it lifts; any other press belongs to the game, even if an
// advert appears before it lifts, so neither ever sees half a press. Plain logic, no
// browser, so the desktop can share it.

#include <optional>

#include "platform/ads/house_banner.h"
#include "platform/math.h"
#include "platform/pointer_input.h"

namespace tracery::platform {

class OverlayPressRouter {
 public:
  enum class Target { World, Overlay };

  // The receiver of a sample of `phase`; `overlayTakes` (read at a press only) says whether
  // an advert would take a press where this one lands.
  Target route(PointerSample::Phase phase, bool overlayTakes);
  // Whether a press is in progress, and whose.
  std::optional<Target> owner() const { return owner_; }

 private:
  std::optional<Target> owner_;
};

// The position of screen pixel `screen` (origin bottom-left, y up) on the design frame
// letterboxed into a screen of `screenSize`, in fractions of the frame from its top-left
// corner (outside 0..1 on a bar): the coordinates the house network's overlays use.
Vec2 screenToFrameFraction(Vec2 screen, Vec2 screenSize);

// Whether a visible banner's strip covers frame fraction `at`.
bool bannerContains(const ads::HouseBanner& banner, Vec2 at);

}  // namespace tracery::platform
