#include "platform/collider_2d.h"

#include "platform/game_object.h"

namespace tracery::platform {

Vec2 Collider2D::centre() const {
  const Vec3 p = transform().position() + offset;
  return {p.x, p.y};
}

bool CircleCollider2D::overlapsPoint(Vec2 p) const {
  const Vec2 c = centre();
  const float dx = p.x - c.x, dy = p.y - c.y;
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace tracery::platform
