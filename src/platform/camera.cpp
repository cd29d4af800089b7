/*
 * Both conversions pass through the design frame: a pixel is flipped to y down, mapped into the
 * frame by the world's fit and then into the world by view(). worldToScreenPoint undoes these
 * steps in reverse order, so a change to one needs its counterpart in the other.
 */
#include "platform/camera.h"

#include <cmath>

#include "platform/frame_fit.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tracery::platform {

namespace {

// Screen pixels have y up from the bottom; surfaces (and fitFrame) have y down from the top.
Vec2 flipped(Vec2 p, float height) { return {p.x, height - p.y}; }

}  // namespace

CameraView Camera::view() const {
  const Vec3 at = transform().position();
  // toWorld divides by the scale, and an infinite size would make it 0. With a frame 8 units high,
  // size 2 gives scale 2.
  const bool usable = std::isfinite(orthographicSize) && orthographicSize > 0;
  return {{at.x, at.y}, usable ? (kFrameHeight / 2) / orthographicSize : 1.0f};
}

float Camera::pixelsPerUnit() const { return world().screenFit().scale * view().scale; }

Camera::Rect Camera::pixelRect() const {
  const Vec2 screen = world().screenSize();
  const FrameFit fit = world().screenFit();
  // The fit measures from the top, the result from the bottom: height 1000, top 50 and fitted
  // height 800 give y 150.
  return {fit.left, screen.y - fit.top - fit.height, fit.width, fit.height};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const Vec2 size = world().screenSize();
  const Vec2 frame = surfaceToWorld(world().screenFit(), flipped({screen.x, screen.y}, size.y));
  const Vec2 w = view().toWorld(frame);
  return {w.x, w.y, transform().position().z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
  const Vec2 size = world().screenSize();
  const Vec2 s = flipped(worldToSurface(world().screenFit(), view().toFrame({p.x, p.y})), size.y);
  return {s.x, s.y, p.z - transform().position().z};
}

}  // namespace tracery::platform
