#pragma once
// Handles with generation counts: the liveness test behind every Ref.

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/assert.h"

namespace tracery::platform {

class Object;

// A slot index and the generation it was issued at; index 0 is the null handle.
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend constexpr bool operator==(Handle, Handle) = default;
  explicit constexpr operator bool() const { return index != 0; }
};

// The process's table of live engine objects. Main thread only: it belongs to the thread that
// first used it, or that made a world while none was alive, and any other thread touching a
// non-null handle stops at an assertion (other threads hand work to the main thread through
// the world's dispatcher instead).
class HandleTable {
 public:
  // The process's table.
  static HandleTable& get();

  // Makes the calling thread the table's owner (a world is being made while none is alive).
  void adoptThisThread() { owner_ = std::this_thread::get_id(); }

  // Issues a handle for a newly created object.
  Handle add(Object* object);
  // The object a handle denotes, or null once it has been released.
  Object* resolve(Handle handle) const {
    if (handle.index == 0) return nullptr;
    checkThread();
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }
  // Makes every handle to this slot dead at once; the slot is reused later.
  void release(Handle handle);
  // Number of live handles.
  std::size_t liveCount() const { return live_; }

 private:
  void checkThread() const {
    TRACERY_ASSERT(std::this_thread::get_id() == owner_,
                   "engine objects and refs are main-thread only; hand the work to the world's dispatcher");
  }

  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;  // a released slot's successor in the free list
  };
  std::vector<Slot> slots_{1};  // slot 0 is the null handle's, never issued
  std::uint32_t freeHead_ = 0;  // the slot released last (reused first); 0: none
  std::size_t live_ = 0;
  std::thread::id owner_ = std::this_thread::get_id();
};

}  // namespace tracery::platform
