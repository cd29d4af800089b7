/*
 * Keeps the parent and child links of the scene tree in step and searches it for objects and
 * components. Destroyed entries can still sit in the lists, so the searches skip them. Components
 * enter through attach(), which stores, registers and then wakes them.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/world.h"

namespace tracery::platform {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
// Matches the exact class, its one recorded base, or Component; a class between that base and
// Component does not match.
bool Component::isA(ClassKey key) const {
  const TypeInfo& type = typeInfo();
  return key == type.key || (key == type.baseKey && key != nullptr) || key == classKey<Component>();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->active_ || o->isDestroyed()) return false;
  }
  return true;
}

void GameObject::setActive(bool active) { active_ = active; }

void GameObject::setParent(GameObject* parent) {
  if (parent == parent_) return;
  // Starts at the new parent itself, so an object cannot become its own parent either; a refused
  // call changes nothing.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

// An empty path gives this object. There is no going back: if two children are named "a" and only
// the second holds "b", "a/b" gives null.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* c : at->children_) {
      if (!c->isDestroyed() && c->name_ == head) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> out;
  for (auto& c : components_) {
    if (!c->isDestroyed()) out.push_back(c.get());
  }
  return out;
}

Component* GameObject::firstComponent(ClassKey type) const {
  for (auto& c : components_) {
    if (!c->isDestroyed() && c->isA(type)) return c.get();
  }
  return nullptr;
}

// Depth first: a child's whole subtree is searched before its next sibling.
Component* GameObject::firstComponentBelow(ClassKey type) const {
  if (Component* c = firstComponent(type)) return c;
  for (auto* child : children_) {
    if (child->isDestroyed()) continue;
    if (Component* c = child->firstComponentBelow(type)) return c;
  }
  return nullptr;
}

void GameObject::attach(Component* component) {
  std::unique_ptr<Component> owned(component);
  Component& c = *component;
  // Must precede awake(), as transform() and world() go through this pointer.
  c.gameObject_ = this;
  components_.push_back(std::move(owned));
  world_->registerComponent(c);
  if (!asset_) {
    c.awoken_ = true;
    c.awake();
  }
}

}  // namespace tracery::platform
