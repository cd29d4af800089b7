#pragma once
// The editor's verdict on a figure, in plain words, from the rule checker and the solver:
// whether it can be played, and if not the first rule it breaks.

#include <string>
#include <vector>

#include "figures/design_level.h"

namespace tracery {

struct FigureVerdict {
  bool valid = false;       // obeys the catalogue's seven rules: it can be played and shared
  std::string text;         // "Can be drawn in one stroke, from 2 points", or what is wrong
  std::vector<int> starts;  // a valid figure's start points, ascending
  int marked = -1;          // the point the text speaks of ("This point ..."), or -1
};

// Judges a figure. The texts, in the order they are looked for:
//   "Tap the grid to add points"                  no points yet
//   "A figure needs at least 3 points" / "... lines", "A figure has at most 30 points" / "40 lines"
//   "Every point needs a line: 1 point has none"
//   "Two points are closer than 40"
//   "This point lies on a line that does not end at it"
//   "Not one figure: 2 separate parts"
//   "No single stroke draws this: 4 points have an odd number of passes"
//   "No single stroke draws this: the one-way lines cannot all be followed"
//   "Can be drawn in one stroke, from 2 points" (or "from 1 point")
FigureVerdict judgeFigure(const DesignLevel& level);

}  // namespace tracery
