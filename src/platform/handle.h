#pragma once
// Handles with generation counts: the liveness test behind every Ref.

#include <cstdint>
#include <vector>

namespace tracery::platform {

class Object;

// A slot index and the generation it was issued at; index 0 is the null handle.
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend constexpr bool operator==(Handle, Handle) = default;
  explicit constexpr operator bool() const { return index != 0; }
};

// The process's table of live engine objects. Main thread only.
class HandleTable {
 public:
  // The process's table.
  static HandleTable& get();

  // Issues a handle for a newly created object.
  Handle add(Object* object);
  // The object a handle denotes, or null once it has been released.
  Object* resolve(Handle handle) const {
    if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }
  // Makes every handle to this slot dead at once; the slot is reused later.
  void release(Handle handle);
  // Number of live handles.
  std::size_t liveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_{1};
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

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

 private:
  friend class World;
  Handle handle_;
  bool destroyed_ = false;
};

}  // namespace tracery::platform
