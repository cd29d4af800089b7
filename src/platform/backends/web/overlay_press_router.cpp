/*
 * Settles who owns a press and supplies the geometry for that choice. The owner picked at a down
 * is kept until the up, so phases must arrive in order; a move or up without a down goes to the
 * world.
 */
#include "platform/backends/web/overlay_press_router.h"

#include "platform/frame_fit.h"

namespace tracery::platform {

OverlayPressRouter::Target OverlayPressRouter::route(PointerSample::Phase phase, bool overlayTakes) {
  switch (phase) {
    case PointerSample::Phase::Down:
      owner_ = overlayTakes ? Target::Overlay : Target::World;
      return *owner_;
    case PointerSample::Phase::Move: return owner_.value_or(Target::World);
    case PointerSample::Phase::Up: {
      const Target t = owner_.value_or(Target::World);
      // Cleared after the owner is read, so the lift still reaches whoever got the press.
      owner_.reset();
      return t;
    }
  }
  return Target::World;
}

Vec2 screenToFrameFraction(Vec2 screen, Vec2 screenSize) {
  // The letterboxing of the cameras and of the canvas, in the screen's own (float) pixels.
  const float w = screenSize.x > 1 ? screenSize.x : 1, h = screenSize.y > 1 ? screenSize.y : 1;
  // The smaller ratio keeps the whole frame on screen, and the spare length is split into two
  // equal bars.
  const float scale = w / kFrameWidth < h / kFrameHeight ? w / kFrameWidth : h / kFrameHeight;
  const float width = kFrameWidth * scale, height = kFrameHeight * scale;
  const float left = (w - width) / 2, top = (h - height) / 2;
  return {(screen.x - left) / width, (h - screen.y - top) / height};
}

bool bannerContains(const ads::HouseBanner& banner, Vec2 at) {
  if (!banner.visible || at.x < 0 || at.x > 1) return false;
  const auto h = static_cast<float>(banner.heightFraction);
  if (banner.position == ads::AdPosition::Top) return at.y >= 0 && at.y <= h;
  return at.y >= 1 - h && at.y <= 1;
}

}  // namespace tracery::platform
