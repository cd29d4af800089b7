#pragma once
// Component: behaviour and data attached to a game object, receiving the engine's callbacks.

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/due_time.h"
#include "platform/object.h"
#include "platform/type_info.h"

namespace tracery::platform {

class GameObject;
class Transform;
class World;
class Collider2D;

class Component : public Object {
 public:
  Component* asComponent() override { return this; }
  // Whether this component is of the class `key` names or of one derived from it: its own
  // class, the base its table names, or Component (read off its table, so no class carries
  // a function of its own for it).
  bool isA(ClassKey key) const;

  // Once, at creation or cloning, before any other callback.
  virtual void awake() {}
  // Once, after creation and before the first update, never inside the creating call.
  virtual void start() {}
  // Every fixed step (frame time reads as the fixed step inside it).
  virtual void fixedUpdate() {}
  // Every frame.
  virtual void update() {}
  // The pointer went down over this object's collider or button.
  virtual void onPointerDown() {}
  // The pointer moved while down, after going down over this object.
  virtual void onPointerDrag() {}
  // The pointer went up after going down over this object.
  virtual void onPointerUp() {}
  // This object's collider began touching `other`.
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  // Seconds of game time until this component next changes what the player sees by itself
  // (0 while it animates every frame), so an idle game can sleep until then; kNeverDue when
  // it changes only through input, tweens or delayed calls, which the world already knows.
  // Asked of started, enabled components on active objects, after each frame.
  virtual double secondsUntilDue() const { return kNeverDue; }

  // Class information: name, fields and operations (the class's `describe`).
  virtual const TypeInfo& typeInfo() const = 0;
  // A copy of this component for cloning (its handle and object are set by the world).
  virtual std::unique_ptr<Component> clone() const = 0;

  // The object carrying this component.
  GameObject& gameObject() const { return *gameObject_; }
  // That object's transform.
  Transform& transform() const;
  // The world the component lives in.
  World& world() const;

  // Whether the component takes part (disabled components get no callbacks, renderers draw nothing).
  bool enabled = true;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};

// Base for concrete components: supplies cloning and type information for class D,
// which declares `static constexpr std::string_view typeName` and, when it has fields or
// operations, `static void describe(TypeBuilder<D>&)` listing them (type_info.h).
template <class D>
class ComponentOf : public Component {
 public:
  const TypeInfo& typeInfo() const override { return TypeInfo::of<D>(); }
  std::unique_ptr<Component> clone() const override {
    // Owned as a Component from the start: a unique_ptr<D> converted on return would cost
    // every class a conversion of its own.
    return std::unique_ptr<Component>(new D(static_cast<const D&>(*this)));
  }
};

// `c` as a T when it is one (a T or derived from it), else null: dynamic_cast without RTTI.
template <class T>
T* componentCast(Component* c) {
  return c && c->isA(classKey<T>()) ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* componentCast(const Component* c) {
  return c && c->isA(classKey<T>()) ? static_cast<const T*>(c) : nullptr;
}

}  // namespace tracery::platform
