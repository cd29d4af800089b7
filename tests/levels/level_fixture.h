#pragma once
// Records built at run time for tests: owns the numbers that a LevelRecord views.

#include <initializer_list>
#include <vector>

#include "levels/level_graph.h"
#include "levels/level_record.h"
#include "levels/owned_record.h"

namespace tracery::testing {

// A level record with its own storage; entries keep the lengths they are given.
using OwnedLevel = OwnedRecord;

// A graph from lines alone, with n points in a row (solver tests ignore positions).
inline LevelGraph graphOf(int n, std::initializer_list<GraphLine> lines) {
  LevelGraph g;
  for (int i = 0; i < n; ++i) g.points.push_back({static_cast<float>(40 * i), 0});
  g.lines.assign(lines.begin(), lines.end());
  return g;
}

}  // namespace tracery::testing
