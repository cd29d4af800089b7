#include "platform/camera.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/world.h"

namespace tracery::platform {

Camera::Rect Camera::pixelRect() const {
  // The design frame is letterboxed into the screen: uniformly scaled, centred.
  const Vec2 screen = world().screenSize();
  const float a = aspect > 0 ? aspect : 0.6f;
  float w = screen.x, h = screen.y;
  if (w / h > a) {
    w = h * a;
  } else {
    h = w / a;
  }
  return {(screen.x - w) / 2, (screen.y - h) / 2, w, h};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const Rect r = pixelRect();
  const Vec3 cam = transform().position();
  const float halfH = orthographicSize, halfW = orthographicSize * aspect;
  const float u = r.w > 0 ? (screen.x - r.x) / r.w : 0.5f;
  const float v = r.h > 0 ? (screen.y - r.y) / r.h : 0.5f;
  return {cam.x + (u * 2 - 1) * halfW, cam.y + (v * 2 - 1) * halfH, cam.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
  const Rect r = pixelRect();
  const Vec3 cam = transform().position();
  const float halfH = orthographicSize, halfW = orthographicSize * aspect;
  const float u = halfW > 0 ? ((p.x - cam.x) / halfW + 1) / 2 : 0.5f;
  const float v = halfH > 0 ? ((p.y - cam.y) / halfH + 1) / 2 : 0.5f;
  return {r.x + u * r.w, r.y + v * r.h, p.z - cam.z};
}

}  // namespace tracery::platform
