#pragma once
// 2-D colliders: the shapes that take pointer presses and report trigger contacts.

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace tracery::platform {

// Base of colliders; the physics step tracks the path each one moved along.
class Collider2D : public Component {
 public:
  // Whether the world point `p` lies inside the collider.
  virtual bool overlapsPoint(Vec2 p) const = 0;
  // The collider's centre in world units.
  Vec2 centre() const;

  Vec3 offset{};  // centre relative to the object's position, in world units
  bool isTrigger = true;

  // The least reach of a press on the collider, a target the size of a finger whatever the
  // collider's own size (contacts keep to the collider): in world units, and in screen
  // pixels (CSS pixels on the web). The larger of the three wins; 0 for none.
  float touchTarget = 0;
  float touchTargetPixels = 0;
  // Whether a press at world point `p` is taken: inside the collider, or within its touch
  // target of its centre given `pixelsPerUnit` screen pixels to a world unit.
  bool takesPress(Vec2 p, float pixelsPerUnit) const;

  // Whether this collider's own contacts are reported (a body that moves, like the
  // tracer tip); contacts between two colliders that both lack it are never tested.
  bool reportsContacts = false;

  // ---- kept by the physics step ----
  struct PathPoint {
    Vec2 at;
    bool jump;  // reached by a jump (tested where it lands) rather than swept
  };
  std::vector<PathPoint> path;  // moves since the last contact step, in order
  bool hasLastPosition = false;
  Vec2 lastPosition{};
};

// A circle collider with a settable radius (world units, not scaled by the object).
class CircleCollider2D final : public Collider2D {
 public:
  static constexpr std::string_view typeName = "CircleCollider2D";
  using Base = Collider2D;  // what componentCast<Collider2D> finds
  const TypeInfo& typeInfo() const override { return TypeInfo::of<CircleCollider2D>(); }
  std::unique_ptr<Component> clone() const override { return std::unique_ptr<Component>(new CircleCollider2D(*this)); }
  static void describe(TypeBuilder<CircleCollider2D>& t) {
    t.field("radius", &CircleCollider2D::radius)
        .field("offset", &CircleCollider2D::offset)
        .field("reportsContacts", &CircleCollider2D::reportsContacts)
        .field("touchTarget", &CircleCollider2D::touchTarget)
        .field("touchTargetPixels", &CircleCollider2D::touchTargetPixels);
  }
  bool overlapsPoint(Vec2 p) const override;

  float radius = 0.5f;
};

}  // namespace tracery::platform
