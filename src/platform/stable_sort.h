#pragma once
// One stable sort for every caller: a merge sort of item indices through a type-erased
// comparison, so each sorted type adds only its small thunk and the final move, not a whole
// std::stable_sort (merge, buffer and insertion passes) per comparison lambda. The result is
// the one std::stable_sort gives: sorted by `less`, equal items in their first order.

#include <cstddef>
#include <utility>
#include <vector>

namespace tracery::platform {

// "Item a goes before item b", for items known by index.
struct IndexLess {
  const void* context;
  bool (*less)(const void* context, std::size_t a, std::size_t b);
};

// The indices 0..n-1 in the stable order `less` gives.
inline std::vector<std::size_t> stableOrder(std::size_t n, IndexLess less) {
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::vector<std::size_t> scratch(n);
  // Bottom-up: runs of 1, 2, 4, ... merged pairwise; on a tie the left run's item goes first.
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = lo + width < n ? lo + width : n;
      const std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) scratch[k++] = less.less(less.context, order[j], order[i]) ? order[j++] : order[i++];
      while (i < mid) scratch[k++] = order[i++];
      while (j < hi) scratch[k++] = order[j++];
    }
    order.swap(scratch);
  }
  return order;
}

// Sorts `items` stably by `less(x, y)` ("x goes before y"), as std::stable_sort does.
template <class T, class Less>
void stableSort(std::vector<T>& items, const Less& less) {
  struct Context {
    const std::vector<T>* items;
    const Less* less;
  } context{&items, &less};
  const auto order = stableOrder(items.size(), {&context, [](const void* c, std::size_t a, std::size_t b) {
                                                 const auto& ctx = *static_cast<const Context*>(c);
                                                 return (*ctx.less)((*ctx.items)[a], (*ctx.items)[b]);
                                               }});
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (std::size_t i : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

}  // namespace tracery::platform
