#pragma once
// An independent model of the board's traversal rules, for checking the solver in tests:
// plain replay of a stroke, and exhaustive search (exponential; small levels only).

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <unordered_set>
#include <utility>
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
  explicit BruteForce(const LevelGraph& g) : g_(g) {
    if (g.lines.size() > 56 || g.points.size() > 256) throw std::invalid_argument("figure too large to search");
  }

  // Whether the passes in `left` can all be made from point `at`.
  bool finishable(std::vector<int>& left, int at) {
    bool done = true;
    for (const int k : left) done = done && k == 0;
    if (done) return true;
    const Key key = keyOf(left, at);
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
  // Two bits per line (passes left, 0 to 2) and the point: enough for 58 lines and 256 points.
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second); }
  };
  static Key keyOf(const std::vector<int>& left, int at) {
    Key key{0, static_cast<std::uint64_t>(at)};
    for (std::size_t i = 0; i < left.size(); ++i) {
      std::uint64_t& word = i < 32 ? key.first : key.second;
      word |= static_cast<std::uint64_t>(left[i]) << (2 * (i % 32) + (i < 32 ? 0 : 8));
    }
    return key;
  }

  const LevelGraph& g_;
  std::unordered_set<Key, KeyHash> lost_;
};

// All passes of a level, in line order.
inline std::vector<int> fullPasses(const LevelGraph& g) {
  std::vector<int> left;
  for (const GraphLine& l : g.lines) left.push_back(passesNeeded(l.kind));
  return left;
}

}  // namespace tracery::testing
