#pragma once
// Ref<T>: a handle to a game object or component that reads as dead once it is destroyed.

#include <cstddef>
#include <type_traits>

#include "platform/assert.h"
#include "platform/handle.h"

namespace tracery::platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? object->handle() : Handle{}) {}
  Ref(T& object) : handle_(object.handle()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : handle_(other.handle()) {}

  // The object, or null when the ref is empty or its object was destroyed.
  T* get() const { return static_cast<T*>(HandleTable::get().resolve(handle_)); }
  // Whether the ref denotes a live object.
  bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }
  // The object, which must be alive (check alive() or use get() where it may not be).
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* object = get();
    TRACERY_ASSERT(object != nullptr, "dereferenced a dead or empty Ref");
    return *object;
  }

  // The underlying handle (identity).
  Handle handle() const { return handle_; }
  // Mutable access for the engine's reference remapping when cloning.
  Handle& handleRef() { return handle_; }

  // Identity comparison: the same object, not an equal one.
  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

 private:
  Handle handle_;
};

}  // namespace tracery::platform
