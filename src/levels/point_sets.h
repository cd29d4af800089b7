#pragma once
// Points gathered into the connected pieces their lines make (union-find with path halving),
// for the checks that ask whether a figure holds together.

#include <cstddef>
#include <vector>

namespace tracery {

class PointSets {
 public:
  // Each of the n points a piece of its own.
  explicit PointSets(std::size_t n);
  // The point that stands for p's piece.
  int find(int p);
  // Makes one piece of a's and b's; false when they were one already.
  bool join(int a, int b);

 private:
  std::vector<int> root_;
};

}  // namespace tracery
