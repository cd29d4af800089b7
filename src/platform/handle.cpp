/*
 * Issues and retires object slots, threading released ones through a free list so that indices are
 * reused while generations tell old handles from new.
 */
#include "platform/handle.h"

namespace tracery::platform {

HandleTable& HandleTable::get() {
  static HandleTable table;
  return table;
}

Handle HandleTable::add(Object* object) {
  checkThread();
  std::uint32_t index = freeHead_;
  if (index != 0) {
    freeHead_ = slots_[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void HandleTable::release(Handle handle) {
  checkThread();
  // A null or already released handle resolves to null, so a second release neither relinks the
  // slot nor lowers the count again.
  if (!resolve(handle)) return;
  Slot& s = slots_[handle.index];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;  // a wrapped generation must never match a stale 0
  s.nextFree = freeHead_;
  freeHead_ = handle.index;
  --live_;
}

}  // namespace tracery::platform
