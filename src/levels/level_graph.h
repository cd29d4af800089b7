#pragma once
// A level as plain integers: the form the rules and the solver work on.

#include <vector>

#include "levels/level_record.h"

namespace tracery {

// A line of a level with its indices and kind as integers (truncated towards zero).
struct GraphLine {
  int a = 0;
  int b = 0;
  int kind = 1;  // 1 plain, 2 double, 3 one-way, 4 one-way double
};

// A point in design units.
struct GraphPoint {
  float x = 0;
  float y = 0;
};

// A level's figure: points and lines, in table order.
struct LevelGraph {
  std::vector<GraphPoint> points;
  std::vector<GraphLine> lines;
};

// Converts a record to integers the way the board reads it.
LevelGraph toGraph(const LevelRecord& record);

// Passes a line of this kind needs: 2 for kinds 2 and 4, 1 for kinds 1 and 3, 0 otherwise.
int passesNeeded(int kind);

// Whether a line of this kind may be passed from b to a (kinds 1 and 2).
bool isTwoWay(int kind);

}  // namespace tracery
