#include "platform/tweener.h"

#include <algorithm>

#include "platform/drop_if.h"
#include "platform/game_object.h"

namespace tracery::platform {

float easeOut(float t) {
  const float u = 1 - t;
  return 1 - u * u * u;
}

void Tweener::add(GameObject& object, Property property, Vec3 to, float seconds) {
  const Vec3 from = property == Property::LocalPosition ? object.transform().localPosition()
                                                        : object.transform().localScale();
  tweens_.push_back({Ref<GameObject>(object), property, from, to, seconds, 0});
}

void Tweener::moveLocal(GameObject& object, Vec3 to, float seconds) {
  add(object, Property::LocalPosition, to, seconds);
}

void Tweener::scale(GameObject& object, Vec3 to, float seconds) { add(object, Property::LocalScale, to, seconds); }

void Tweener::update(float dt) {
  // Tweens started by this update's callbacks wait for the next one.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    GameObject* o = t.object.get();
    if (!o) {
      t.duration = -1;  // its object died: drop it
      continue;
    }
    t.elapsed += dt;
    // A small tolerance so that a tween of N frames lands on its last frame exactly.
    const bool done = t.duration <= 0 || t.elapsed >= t.duration - 1e-4f;
    const Vec3 v = done ? t.to : lerp(t.from, t.to, easeOut(t.elapsed / t.duration));
    if (t.property == Property::LocalPosition) {
      o->transform().setLocalPosition(v);
    } else {
      o->transform().setLocalScale(v);
    }
    if (done) t.duration = -1;
  }
  dropIf(tweens_, [](const Tween& t) { return t.duration < 0; });
}

}  // namespace tracery::platform
