#pragma once
// One-stroke solver for mixed figures: two-way lines, one-way lines and lines passed twice.
// Polynomial: the free passes are oriented by a max-flow so that every point balances.

#include <optional>
#include <vector>

#include "levels/level_graph.h"

namespace tracery {

// A level part-way through: passes left on every line (in line order) and where the
// stroke stands (-1 before a start point is chosen).
struct PlayState {
  std::vector<int> passesLeft;
  int at = -1;
};

// The points from which a stroke can make every pass exactly once, ascending.
std::vector<int> validStarts(const LevelGraph& level);

// One complete stroke from `start` as point indices (start first), or nothing.
std::optional<std::vector<int>> solveFrom(const LevelGraph& level, int start);

// The points the stroke can move to next from `state` so that the level stays finishable,
// ascending. Before a start is chosen, the valid start points.
std::vector<int> finishableMoves(const LevelGraph& level, const PlayState& state);

// Whether some stroke from where `state` stands makes every pass left (before a start is
// chosen: from some point); true when no pass is left. One trail check: cheap enough to ask
// after every step.
bool finishable(const LevelGraph& level, const PlayState& state);

}  // namespace tracery
