#pragma once
// The tween kit: moves an object's local position or local scale from its present value
// to a target over a duration, eased.

#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace tracery::platform {

class GameObject;

class Tweener {
 public:
  enum class Property { LocalPosition, LocalScale };
  // Tweens `object`'s local position from where it is to `to` over `seconds`.
  void moveLocal(GameObject& object, Vec3 to, float seconds);
  // Tweens `object`'s local scale from its present value to `to` over `seconds`.
  void scale(GameObject& object, Vec3 to, float seconds);
  // Advances every tween by `dt` (world frame); finished ones land exactly on target.
  void update(float dt);
  // Tweens running.
  std::size_t running() const { return tweens_.size(); }
  // Drops every tween.
  void clear() { tweens_.clear(); }

 private:
  struct Tween {
    Ref<GameObject> object;
    Property property;
    Vec3 from, to;
    float duration, elapsed;
  };
  void add(GameObject& object, Property property, Vec3 to, float seconds);
  std::vector<Tween> tweens_;
};

// The kit's easing: a smooth ease-out (cubic), 0 at 0 and 1 at 1.
float easeOut(float t);

}  // namespace tracery::platform
