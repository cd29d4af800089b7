#pragma once
// Placement of a game object: local position, rotation (Euler degrees) and scale, relative
// to its parent. The engine is 2-D: world composition turns about z only.

#include "platform/math.h"

namespace tracery::platform {

class GameObject;

class Transform {
 public:
  // Position relative to the parent (the world position for a root object).
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  // Euler angles in degrees relative to the parent, kept as set (-360 stays -360).
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e);
  // Scale relative to the parent.
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  // Position in world units.
  Vec3 position() const;
  // Moves the object so that its world position is `p`.
  void setPosition(Vec3 p);
  // Euler angles in world space (parents' z turns added).
  Vec3 eulerAngles() const;
  // Sets the rotation so that the world Euler angles are `e`.
  void setEulerAngles(Vec3 e);
  // Turns the object about its own z axis by `degrees`, added to its rotation.
  void rotateZ(float degrees);
  // Product of the scales down from the root.
  Vec3 lossyScale() const;

  // Maps a point given in this object's local frame to world units.
  Vec3 transformPoint(Vec3 local) const;
  // Maps a world point into this object's local frame.
  Vec3 inverseTransformPoint(Vec3 world) const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace tracery::platform
