#pragma once
// Ref<T>: a handle to a game object or component that reads as dead once it is destroyed.

#include <cstddef>
#include <type_traits>

#include "platform/assert.h"
#include "platform/handle.h"

namespace tracery::platform {

class RefCensus;

// Whether Refs report their copies to an open census (ref_census.h). The census is a check of
// the builds with assertions or tests; the released browser build has neither, and there a Ref
// is a plain handle, copied and dropped without a word.
#if defined(NDEBUG) && defined(__EMSCRIPTEN__)
#define TRACERY_REF_CENSUS 0
#else
#define TRACERY_REF_CENSUS 1
#endif

namespace detail {
// The census open on this thread (ref_census.h); null almost always.
extern thread_local constinit RefCensus* openRefCensus;
void noteRefCopied(const Handle* handle);
void noteRefGone(const Handle* handle);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? object->handle() : Handle{}) {}
  Ref(T& object) : handle_(object.handle()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : handle_(other.handle()) {
    noteCopy();
  }
  // Copies tell an open census where they are (cloning checks that its class's table lists
  // every Ref a copy makes); otherwise a copy is a plain copy of the handle.
#if TRACERY_REF_CENSUS
  Ref(const Ref& other) noexcept : handle_(other.handle_) { noteCopy(); }
  Ref& operator=(const Ref& other) noexcept {
    handle_ = other.handle_;
    noteCopy();
    return *this;
  }
  ~Ref() {
    if (detail::openRefCensus) detail::noteRefGone(&handle_);
  }
#endif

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
  void noteCopy() const {
#if TRACERY_REF_CENSUS
    if (detail::openRefCensus) detail::noteRefCopied(&handle_);
#endif
  }
  Handle handle_;
};

}  // namespace tracery::platform
