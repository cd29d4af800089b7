#pragma once
// The kind assignment that turns a plain figure into a puzzle with a wanted number of double
// and one-way lines and a wanted choice of start points.

#include <optional>
#include <vector>

#include "figures/design_level.h"
#include "figures/design_random.h"

namespace tracery {

// What a level's kinds must come to.
struct KindTarget {
  int k2 = 0;
  int k3 = 0;
  int k4 = 0;
  StartClass starts = StartClass::two;
  int onlyStart = -1;  // when set, the one valid start must be this point index after ordering
  // One-way lines only where their arrow reads: the midpoint clear of every other line.
  bool clearArrows = false;
  friend bool operator==(const KindTarget&, const KindTarget&) = default;
};

// Gives a plain figure kinds that meet the target: doubled lines chosen so that the passes
// leave 0 or 2 odd points, a random stroke found, one-way lines laid along it, and the valid
// starts confirmed by the solver. Among the successes the most mirror-symmetric is kept.
std::optional<DesignLevel> assignKinds(const Figure& figure, const KindTarget& target, DesignRandom& random, int attempts);

// assignKinds with target.clearArrows taken as set, built apart so that a caller that always
// clears its arrows (the daily figure) links only this half of the assignment.
std::optional<DesignLevel> assignClearKinds(const Figure& figure, const KindTarget& target, DesignRandom& random,
                                            int attempts);

// Whether some set of `doubled` lines leaves exactly `wantOdd` (0 or 2) points with an odd
// number of passes; the set is returned in `chosen` (one flag per line) when asked.
bool findDoubled(const Figure& figure, int doubled, int wantOdd, DesignRandom& random, std::vector<char>* chosen = nullptr);

}  // namespace tracery
