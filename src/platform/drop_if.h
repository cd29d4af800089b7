#pragma once
// dropIf: std::erase_if in one loop and pop_back, a smaller body for each item type.

#include <cstddef>
#include <utility>
#include <vector>

namespace tracery::platform {

// Removes the items `dead` picks, keeping the others' order: what std::erase_if does, down to
// the order in which the dropped items are destroyed (overwritten in turn, then the tail from
// the back).
template <class T, class Dead>
void dropIf(std::vector<T>& items, Dead dead) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (dead(items[i])) continue;
    if (kept != i) items[kept] = std::move(items[i]);
    ++kept;
  }
  while (items.size() > kept) items.pop_back();
}

}  // namespace tracery::platform
