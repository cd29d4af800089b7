/*
 * Keeps the two counts behind Counted and CountedWeak: the strong count decides when the object is
 * destroyed, the weak count when its storage is freed. The strong owners share one weak count,
 * given up only after the object's destructor has run, so the block outlives that call.
 */
#include "platform/counted.h"

namespace tracery::platform::detail {

void countedRetain(CountedBlock* block) noexcept { block->strong.fetch_add(1, std::memory_order_relaxed); }

void countedRelease(CountedBlock* block) noexcept {
  // fetch_sub returns the count before the drop, so 1 means this was the last owner.
  if (block->strong.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    block->destroy(block);
    countedReleaseWeak(block);
  }
}

void countedRetainWeak(CountedBlock* block) noexcept { block->weak.fetch_add(1, std::memory_order_relaxed); }

void countedReleaseWeak(CountedBlock* block) noexcept {
  if (block->weak.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    block->~CountedBlock();
    countedFree(block);
  }
}

bool countedTryRetain(CountedBlock* block) noexcept {
  long strong = block->strong.load(std::memory_order_relaxed);
  // Never from zero: once the last owner has gone the object is being (or has been) destroyed.
  while (strong != 0) {
    // A failed exchange reloads `strong`, so the loop checks the fresh count for zero.
    if (block->strong.compare_exchange_weak(strong, strong + 1, std::memory_order_acq_rel,
                                            std::memory_order_relaxed)) {
      return true;
    }
  }
  return false;
}

void* countedAllocate(std::size_t size) { return ::operator new(size); }

void countedFree(void* storage) noexcept { ::operator delete(storage); }

}  // namespace tracery::platform::detail
