#pragma once
// An independent model of the board's traversal rules, for checking the solver in tests:
// plain replay of a stroke, and exhaustive search (exponential; small levels only).

#include <string>
#include <unordered_set>
#include <vector>

#include "levels/level_graph.h"

namespace tracery::testing {

// Applies one move a -> b as the board does: every line between a and b that allows that
// direction and still needs a pass advances. Returns how many lines advanced.
inline int applyMove(const LevelGraph& g, std::vector<int>& left, int a, int b) {
  int advanced = 0;
  for (std::size_t i = 0; i < g.lines.size(); ++i) {
    const GraphLine& l = g.lines[i];
    const bool matches = (l.a == a && l.b == b) || (isTwoWay(l.kind) && l.a == b && l.b == a);
    if (matches && left[i] > 0) {
      --left[i];
      ++advanced;
    }
  }
  return advanced;
}

// Whether the stroke (start first) finishes the level with every move advancing a line.
inline bool strokeFinishes(const LevelGraph& g, const std::vector<int>& stroke) {
  if (stroke.empty()) return false;
  std::vector<int> left;
  for (const GraphLine& l : g.lines) left.push_back(passesNeeded(l.kind));
  for (std::size_t i = 1; i < stroke.size(); ++i) {
    if (applyMove(g, left, stroke[i - 1], stroke[i]) == 0) return false;
  }
  for (const int k : left) {
    if (k != 0) return false;
  }
  return true;
}

// Exhaustive search over every move, with a memo of the positions already found lost.
class BruteForce {
 public:
  explicit BruteForce(const LevelGraph& g) : g_(g) {}

  // Whether the passes in `left` can all be made from point `at`.
  bool finishable(std::vector<int>& left, int at) {
    bool done = true;
    for (const int k : left) done = done && k == 0;
    if (done) return true;
    const std::string key = keyOf(left, at);
    if (lost_.count(key)) return false;
    const int n = static_cast<int>(g_.points.size());
    for (int q = 0; q < n; ++q) {
      if (q == at) continue;
      std::vector<int> next = left;
      if (applyMove(g_, next, at, q) == 0) continue;
      if (finishable(next, q)) return true;
    }
    lost_.insert(key);
    return false;
  }

  // Points from which the whole level can be finished.
  std::vector<int> starts(const std::vector<int>& left) {
    std::vector<int> out;
    for (int p = 0; p < static_cast<int>(g_.points.size()); ++p) {
      std::vector<int> copy = left;
      if (finishable(copy, p)) out.push_back(p);
    }
    return out;
  }

  // Points the stroke can move to from `at` and still finish.
  std::vector<int> moves(const std::vector<int>& left, int at) {
    std::vector<int> out;
    for (int q = 0; q < static_cast<int>(g_.points.size()); ++q) {
      if (q == at) continue;
      std::vector<int> next = left;
      if (applyMove(g_, next, at, q) == 0) continue;
      if (finishable(next, q)) out.push_back(q);
    }
    return out;
  }

 private:
  static std::string keyOf(const std::vector<int>& left, int at) {
    std::string key;
    for (const int k : left) key.push_back(static_cast<char>('0' + k));
    return key + '@' + std::to_string(at);
  }

  const LevelGraph& g_;
  std::unordered_set<std::string> lost_;
};

// All passes of a level, in line order.
inline std::vector<int> fullPasses(const LevelGraph& g) {
  std::vector<int> left;
  for (const GraphLine& l : g.lines) left.push_back(passesNeeded(l.kind));
  return left;
}

}  // namespace tracery::testing
