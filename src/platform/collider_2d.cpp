/*
 * Tests world points against colliders by squared distance from the offset centre, with the edge
 * counting as inside. A press that misses the shape falls back to a round touch target.
 */
#include "platform/collider_2d.h"

#include <algorithm>

#include "platform/game_object.h"

namespace tracery::platform {

Vec2 Collider2D::centre() const {
  const Vec3 p = transform().position() + offset;
  return {p.x, p.y};
}

bool Collider2D::takesPress(Vec2 p, float pixelsPerUnit) const {
  if (overlapsPoint(p)) return true;
  float reach = touchTarget;
  // 44 pixels at 100 pixels per unit reach 0.44 units; a zero scale leaves touchTarget alone.
  if (touchTargetPixels > 0 && pixelsPerUnit > 0) reach = std::max(reach, touchTargetPixels / pixelsPerUnit);
  const Vec2 c = centre();
  const float dx = p.x - c.x, dy = p.y - c.y;
  return reach > 0 && dx * dx + dy * dy <= reach * reach;
}

bool CircleCollider2D::overlapsPoint(Vec2 p) const {
  const Vec2 c = centre();
  const float dx = p.x - c.x, dy = p.y - c.y;
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace tracery::platform
