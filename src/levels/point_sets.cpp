/*
 * Each piece is a tree of parent indices whose root holds its own index; join links one root under
 * the other.
 */
#include "levels/point_sets.h"

#include <numeric>

namespace tracery {

PointSets::PointSets(std::size_t n) : root_(n) { std::iota(root_.begin(), root_.end(), 0); }

int PointSets::find(int p) {
  while (root_[static_cast<std::size_t>(p)] != p) {
    int& up = root_[static_cast<std::size_t>(p)];
    // Skips a level: with 0 under 1 under 2, find(0) hangs 0 directly on 2.
    up = root_[static_cast<std::size_t>(up)];
    p = up;
  }
  return p;
}

bool PointSets::join(int a, int b) {
  const int ra = find(a), rb = find(b);
  if (ra == rb) return false;
  root_[static_cast<std::size_t>(ra)] = rb;
  return true;
}

}  // namespace tracery
