#pragma once
// Object: the base of everything a Ref can denote (game objects and components), carrying the
// handle the world issued it and whether it has been destroyed.

#include "platform/handle.h"

namespace tracery::platform {

class Component;
class GameObject;

// Base of everything a Ref can denote: game objects and components.
class Object {
 public:
  Object() = default;
  // A copy is a new object: it never shares the original's handle.
  Object(const Object&) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  // This object's handle (null until the world registers it).
  Handle handle() const { return handle_; }
  // Whether the object has been destroyed (its refs are dead; memory goes at frame end).
  bool isDestroyed() const { return destroyed_; }
  // This object as a game object or as a component, or null: what a handle denotes, told
  // without RTTI (the browser build has none).
  virtual GameObject* asGameObject() { return nullptr; }
  virtual Component* asComponent() { return nullptr; }

 private:
  friend class World;
  Handle handle_;
  bool destroyed_ = false;
};

}  // namespace tracery::platform
