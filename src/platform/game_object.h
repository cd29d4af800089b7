#pragma once
// GameObject: a named, placeable node of the scene tree that carries components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/transform.h"

namespace tracery::platform {

class World;

class GameObject : public Object {
 public:
  GameObject* asGameObject() override { return this; }
  // The object's name.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // The object's own active flag.
  bool activeSelf() const { return active_; }
  // Active and every parent active: only then do its components get callbacks.
  bool activeInHierarchy() const;
  // Activates or deactivates the object (and so, in effect, its children).
  void setActive(bool active);

  // Placement.
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // The parent, or null for a root object.
  GameObject* parent() const { return parent_; }
  // Children in order of attachment.
  const std::vector<GameObject*>& children() const { return children_; }
  // Attaches to a new parent (null: becomes a root), keeping the local placement.
  void setParent(GameObject* parent);
  // A descendant by a path of names ("finishBg/Next"), or null.
  GameObject* findChild(std::string_view path) const;

  // Adds a component of type T built from `args`; it is awoken at once.
  template <class T, class... A>
  T& addComponent(A&&... args) {
    // A raw pointer into one out-of-line call: a unique_ptr handed over by value would be
    // built, moved and destroyed at every call site.
    T* c = new T(std::forward<A>(args)...);
    attach(c);
    return *c;
  }
  // The first live component of type T (or derived from it), or null.
  template <class T>
  T* getComponent() const {
    return static_cast<T*>(firstComponent(classKey<T>()));
  }
  // The first live component of type T on this object or a descendant, or null.
  template <class T>
  T* getComponentInChildren() const {
    return static_cast<T*>(firstComponentBelow(classKey<T>()));
  }
  // All live components, in order of attachment.
  std::vector<Component*> components() const;

  // The world that owns the object.
  World& world() const { return *world_; }
  // Whether the object survives scene loads.
  bool survivesSceneLoad() const { return persistent_; }
  // Whether the object is a packaged template (never part of a scene, never called back).
  bool isAsset() const { return asset_; }

 private:
  friend class World;
  // Takes ownership of `component`, made by new.
  void attach(Component* component);
  // The untyped cores of getComponent and getComponentInChildren: one loop for every class.
  Component* firstComponent(ClassKey type) const;
  Component* firstComponentBelow(ClassKey type) const;

  World* world_ = nullptr;
  std::string name_;
  bool active_ = true;
  bool persistent_ = false;
  bool asset_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tracery::platform
