/*
 * Composes a 2-D hierarchy by following parent links on each call. Only local values are stored,
 * so a change to a parent shows in its children's world values at once. World getters recurse up
 * to the root; world setters convert through the parent and then store a local value.
 */
#include "platform/transform.h"

#include <cmath>

#include "platform/game_object.h"

namespace tracery::platform {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A zero angle returns the input untouched, with no rounding; {1, 0, 0} turned by 90 gives about
// {0, 1, 0}.
Vec3 turnZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

const Transform* parentTransform(const GameObject* owner) {
  return owner && owner->parent() ? &owner->parent()->transform() : nullptr;
}
}  // namespace

void Transform::setLocalPosition(Vec3 p) { localPosition_ = p; }
void Transform::setLocalEulerAngles(Vec3 e) { localEuler_ = e; }
void Transform::setLocalScale(Vec3 s) { localScale_ = s; }

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  Vec3 inParent = turnZ(scaled, localEuler_.z) + localPosition_;
  const Transform* p = parentTransform(owner_);
  return p ? p->transformPoint(inParent) : inParent;
}

// Undoes transformPoint in reverse: outermost parent first, then position, turn and scale. For a
// root at x 10 with scale 2, world x 14 gives local 2. An axis of zero scale yields 0 instead of
// dividing.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Transform* p = parentTransform(owner_);
  Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
  Vec3 v = turnZ(inParent - localPosition_, -localEuler_.z);
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vec3 Transform::position() const {
  const Transform* p = parentTransform(owner_);
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parentTransform(owner_);
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Vec3 Transform::eulerAngles() const {
  const Transform* p = parentTransform(owner_);
  if (!p) return localEuler_;
  return {localEuler_.x, localEuler_.y, localEuler_.z + p->eulerAngles().z};
}

void Transform::setEulerAngles(Vec3 e) {
  const Transform* p = parentTransform(owner_);
  // Only z is composed: under a parent at 30, a world z of 90 is stored as 60.
  localEuler_ = p ? Vec3{e.x, e.y, e.z - p->eulerAngles().z} : e;
}

void Transform::rotateZ(float degrees) { localEuler_.z += degrees; }

Vec3 Transform::lossyScale() const {
  const Transform* p = parentTransform(owner_);
  if (!p) return localScale_;
  Vec3 ps = p->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

}  // namespace tracery::platform
