#include "levels/level_solver.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace tracery {

namespace {

// How a figure is read by the solver. A stroke is a trail through the passes: every line
// contributes passesNeeded(kind) passes; one-way passes have their direction fixed, two-way
// passes ("free" passes) may go either way, each on its own. A trail from s to t exists
// exactly when the free passes can be oriented so that out - in is +1 at s, -1 at t and 0
// elsewhere (all 0 when s == t), and the points carrying passes, with s, are connected.
// Orienting is a max-flow problem; it is solved here by augmenting paths on the points:
// every free pass starts out oriented a -> b, and a surplus at one point is moved to a
// deficit elsewhere by reversing a path of free passes, two units at a time.

// Scratch space for one query, sized once so that repeated checks do not allocate.
class Workspace {
 public:
  explicit Workspace(const LevelGraph& level)
      : level_(level),
        n_(static_cast<int>(level.points.size())),
        incident_(level.points.size()),
        degree_(level.points.size()),
        excess_(level.points.size()),
        parent_(level.points.size()),
        seen_(level.points.size()),
        root_(level.points.size()),
        forward_(level.lines.size()),
        backward_(level.lines.size()) {
    queue_.reserve(level.points.size());
    for (std::size_t i = 0; i < level.lines.size(); ++i) {
      const GraphLine& l = level.lines[i];
      incident_[static_cast<std::size_t>(l.a)].push_back(static_cast<int>(i));
      incident_[static_cast<std::size_t>(l.b)].push_back(static_cast<int>(i));
    }
  }

  int pointCount() const { return n_; }

  // Lines that end at point p, in line order.
  const std::vector<int>& incident(int p) const { return incident_[static_cast<std::size_t>(p)]; }

  // Whether the passes in `left` can all be made in one stroke that starts at `start`.
  // On success the orientation of the free passes stays in forward_/backward_.
  bool finishable(const std::vector<int>& left, int start) {
    std::fill(degree_.begin(), degree_.end(), 0);
    std::fill(excess_.begin(), excess_.end(), 0);
    int total = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const int k = left[i];
      forward_[i] = backward_[i] = 0;
      if (k == 0) continue;
      const GraphLine& l = level_.lines[i];
      total += k;
      degree_[static_cast<std::size_t>(l.a)] += k;
      degree_[static_cast<std::size_t>(l.b)] += k;
      // One-way passes are fixed a -> b; free passes start out that way too.
      excess_[static_cast<std::size_t>(l.a)] += k;
      excess_[static_cast<std::size_t>(l.b)] -= k;
      if (isTwoWay(l.kind)) forward_[i] = k;
    }
    if (total == 0) return true;

    // Points where an odd number of passes meet must be the two ends of the stroke.
    int end = -1;
    int odd = 0;
    for (int p = 0; p < n_; ++p) {
      if (degree_[static_cast<std::size_t>(p)] % 2 == 0) continue;
      ++odd;
      if (p != start) end = p;
    }
    if (odd != 0 && (odd != 2 || degree_[static_cast<std::size_t>(start)] % 2 == 0)) return false;
    if (!connected(left, start)) return false;
    if (odd == 2) {
      excess_[static_cast<std::size_t>(start)] -= 1;
      excess_[static_cast<std::size_t>(end)] += 1;
    }
    // Every excess is now even; move surpluses to deficits.
    for (int p = 0; p < n_; ++p) {
      while (excess_[static_cast<std::size_t>(p)] > 0) {
        if (!augment(p)) return false;
      }
    }
    return true;
  }

  // The stroke found by the last successful finishable(left, start) call.
  std::vector<int> stroke(const std::vector<int>& left, int start) const {
    // Arcs of the oriented passes, grouped by their tail point.
    std::vector<std::vector<int>> out(static_cast<std::size_t>(n_));
    for (std::size_t i = 0; i < left.size(); ++i) {
      const GraphLine& l = level_.lines[i];
      const int fixed = isTwoWay(l.kind) ? 0 : left[i];
      for (int k = 0; k < fixed + forward_[i]; ++k) out[static_cast<std::size_t>(l.a)].push_back(l.b);
      for (int k = 0; k < backward_[i]; ++k) out[static_cast<std::size_t>(l.b)].push_back(l.a);
    }
    // Hierholzer's walk on the now fully directed passes.
    std::vector<int> path;
    std::vector<int> stack{start};
    while (!stack.empty()) {
      std::vector<int>& arcs = out[static_cast<std::size_t>(stack.back())];
      if (arcs.empty()) {
        path.push_back(stack.back());
        stack.pop_back();
      } else {
        const int next = arcs.back();
        arcs.pop_back();
        stack.push_back(next);
      }
    }
    std::reverse(path.begin(), path.end());
    return path;
  }

 private:
  // Whether the points carrying passes, and `start`, lie in one connected piece.
  bool connected(const std::vector<int>& left, int start) {
    std::iota(root_.begin(), root_.end(), 0);
    for (std::size_t i = 0; i < left.size(); ++i) {
      if (left[i] == 0) continue;
      const int ra = find(level_.lines[i].a);
      const int rb = find(level_.lines[i].b);
      if (ra != rb) root_[static_cast<std::size_t>(ra)] = rb;
    }
    const int r = find(start);
    for (int p = 0; p < n_; ++p) {
      if (degree_[static_cast<std::size_t>(p)] > 0 && find(p) != r) return false;
    }
    return true;
  }

  int find(int p) {
    while (root_[static_cast<std::size_t>(p)] != p) {
      int& up = root_[static_cast<std::size_t>(p)];
      up = root_[static_cast<std::size_t>(up)];
      p = up;
    }
    return p;
  }

  // Reverses one path of free passes from `from` (a surplus) to a point with a deficit.
  bool augment(int from) {
    std::fill(seen_.begin(), seen_.end(), 0);
    queue_.clear();
    queue_.push_back(from);
    seen_[static_cast<std::size_t>(from)] = 1;
    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const int p = queue_[head];
      for (const int i : incident_[static_cast<std::size_t>(p)]) {
        const GraphLine& l = level_.lines[static_cast<std::size_t>(i)];
        int q = -1;
        if (l.a == p && forward_[static_cast<std::size_t>(i)] > 0) q = l.b;
        else if (l.b == p && backward_[static_cast<std::size_t>(i)] > 0) q = l.a;
        if (q < 0 || seen_[static_cast<std::size_t>(q)]) continue;
        seen_[static_cast<std::size_t>(q)] = 1;
        parent_[static_cast<std::size_t>(q)] = i;
        if (excess_[static_cast<std::size_t>(q)] < 0) {
          reversePathTo(q, from);
          excess_[static_cast<std::size_t>(from)] -= 2;
          excess_[static_cast<std::size_t>(q)] += 2;
          return true;
        }
        queue_.push_back(q);
      }
    }
    return false;
  }

  void reversePathTo(int q, int from) {
    while (q != from) {
      const std::size_t i = static_cast<std::size_t>(parent_[static_cast<std::size_t>(q)]);
      const GraphLine& l = level_.lines[i];
      // The arc on line i points into q; turn it round.
      if (l.b == q) {
        --forward_[i];
        ++backward_[i];
        q = l.a;
      } else {
        --backward_[i];
        ++forward_[i];
        q = l.b;
      }
    }
  }

  const LevelGraph& level_;
  int n_;
  std::vector<std::vector<int>> incident_;
  std::vector<int> degree_;
  std::vector<int> excess_;  // out - in under the current orientation, minus the target
  std::vector<int> parent_;
  std::vector<char> seen_;
  std::vector<int> root_;
  std::vector<int> queue_;
  std::vector<int> forward_;   // free passes of each line oriented a -> b
  std::vector<int> backward_;  // free passes of each line oriented b -> a
};

// Whether the solver's model holds for this figure: indices in range and no pair of points
// joined twice (a move would then advance several lines at once). Lines of other kinds or
// from a point to itself can never be passed; they make the figure unfinishable.
enum class Shape { Solvable, Unfinishable, Unsupported };

Shape shapeOf(const LevelGraph& level) {
  const int n = static_cast<int>(level.points.size());
  bool unfinishable = level.lines.empty();
  for (const GraphLine& l : level.lines) {
    if (l.a < 0 || l.a >= n || l.b < 0 || l.b >= n) return Shape::Unsupported;
    if (l.a == l.b || passesNeeded(l.kind) == 0) unfinishable = true;
  }
  // A figure has a few dozen lines: every pair is compared, with no sorted copy.
  for (std::size_t i = 0; i < level.lines.size(); ++i) {
    const GraphLine& l = level.lines[i];
    for (std::size_t j = 0; j < i; ++j) {
      const GraphLine& o = level.lines[j];
      if ((o.a == l.a && o.b == l.b) || (o.a == l.b && o.b == l.a)) return Shape::Unsupported;
    }
  }
  return unfinishable ? Shape::Unfinishable : Shape::Solvable;
}

std::vector<int> fullPasses(const LevelGraph& level) {
  std::vector<int> left;
  left.reserve(level.lines.size());
  for (const GraphLine& l : level.lines) left.push_back(passesNeeded(l.kind));
  return left;
}

// Starts from which every pass in `left` can be made: at most two trail checks, since only
// the odd points can start an open stroke and any point can start a closed one.
std::vector<int> startsFor(Workspace& w, const std::vector<int>& left) {
  const int n = w.pointCount();
  std::vector<int> degree(static_cast<std::size_t>(n));
  bool any = false;
  for (int p = 0; p < n; ++p) {
    for (const int i : w.incident(p)) degree[static_cast<std::size_t>(p)] += left[static_cast<std::size_t>(i)];
    any = any || degree[static_cast<std::size_t>(p)] > 0;
  }
  std::vector<int> starts;
  if (!any) return starts;
  std::vector<int> odd;
  for (int p = 0; p < n; ++p) {
    if (degree[static_cast<std::size_t>(p)] % 2 != 0) odd.push_back(p);
  }
  if (odd.empty()) {
    int first = 0;
    while (degree[static_cast<std::size_t>(first)] == 0) ++first;
    if (!w.finishable(left, first)) return starts;
    for (int p = 0; p < n; ++p) {
      if (degree[static_cast<std::size_t>(p)] > 0) starts.push_back(p);
    }
  } else if (odd.size() == 2) {
    for (const int p : odd) {
      if (w.finishable(left, p)) starts.push_back(p);
    }
  }
  return starts;
}

}  // namespace

std::vector<int> validStarts(const LevelGraph& level) {
  if (shapeOf(level) != Shape::Solvable) return {};
  Workspace w(level);
  return startsFor(w, fullPasses(level));
}

std::optional<std::vector<int>> solveFrom(const LevelGraph& level, int start) {
  if (start < 0 || start >= static_cast<int>(level.points.size())) return std::nullopt;
  if (shapeOf(level) != Shape::Solvable) return std::nullopt;
  Workspace w(level);
  const std::vector<int> left = fullPasses(level);
  if (!w.finishable(left, start)) return std::nullopt;
  return w.stroke(left, start);
}

namespace {

// Whether `state` is one the solver can answer for: a point in range (or none), passes left
// within what each line needs, a figure in the solver's model whose every line can be passed.
bool answerable(const LevelGraph& level, const PlayState& state) {
  const int n = static_cast<int>(level.points.size());
  if (state.at < -1 || state.at >= n || state.passesLeft.size() != level.lines.size()) return false;
  for (std::size_t i = 0; i < level.lines.size(); ++i) {
    const int k = state.passesLeft[i];
    if (k < 0 || k > passesNeeded(level.lines[i].kind)) return false;
  }
  if (shapeOf(level) == Shape::Unsupported) return false;
  // A line that can never be passed (another kind, or a loop) leaves the level unfinishable.
  for (const GraphLine& l : level.lines) {
    if (l.a == l.b || passesNeeded(l.kind) == 0) return false;
  }
  return true;
}

}  // namespace

bool finishable(const LevelGraph& level, const PlayState& state) {
  if (!answerable(level, state)) return false;
  Workspace w(level);
  if (state.at >= 0) return w.finishable(state.passesLeft, state.at);
  return std::all_of(state.passesLeft.begin(), state.passesLeft.end(), [](int k) { return k == 0; }) ||
         !startsFor(w, state.passesLeft).empty();
}

std::vector<int> finishableMoves(const LevelGraph& level, const PlayState& state) {
  if (!answerable(level, state)) return {};
  Workspace w(level);
  std::vector<int> left = state.passesLeft;
  if (state.at < 0) return startsFor(w, left);

  std::vector<int> moves;
  for (const int i : w.incident(state.at)) {
    const std::size_t li = static_cast<std::size_t>(i);
    const GraphLine& l = level.lines[li];
    if (left[li] == 0) continue;
    int to = -1;
    if (l.a == state.at) to = l.b;
    else if (isTwoWay(l.kind)) to = l.a;
    if (to < 0) continue;
    --left[li];
    if (w.finishable(left, to)) {
      // Kept ascending and without repeats as they come (a point has only a few lines): a new
      // one is added at the end and moved down into its place.
      if (std::find(moves.begin(), moves.end(), to) == moves.end()) {
        moves.push_back(to);
        for (std::size_t k = moves.size() - 1; k > 0 && moves[k - 1] > moves[k]; --k) std::swap(moves[k - 1], moves[k]);
      }
    }
    ++left[li];
  }
  return moves;
}

}  // namespace tracery
