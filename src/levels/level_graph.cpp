/*
 * Turns a record's float tables into a graph without rejecting malformed entries, and classifies
 * line kinds for callers.
 */
#include "levels/level_graph.h"

#include <cmath>

#include "levels/truncate_to_int.h"

namespace tracery {

LevelGraph toGraph(const LevelRecord& record) {
  LevelGraph g;
  g.points.reserve(record.points().size());
  for (const LevelEntry& e : record.points()) {
    // A short entry still yields a point, so line indices keep matching.
    const float nan = std::nanf("");
    g.points.push_back({e.size() > 0 ? e[0] : nan, e.size() > 1 ? e[1] : nan});
  }
  g.lines.reserve(record.lines().size());
  for (const LevelEntry& e : record.lines()) {
    GraphLine line;
    // A missing end becomes -1, outside every point table; {0, 1} gets kind 1.
    line.a = e.size() > 0 ? truncateToInt(e[0]) : -1;
    line.b = e.size() > 1 ? truncateToInt(e[1]) : -1;
    line.kind = e.size() > 2 ? truncateToInt(e[2]) : 1;
    g.lines.push_back(line);
  }
  return g;
}

int passesNeeded(int kind) {
  switch (kind) {
    case 1:
    case 3:
      return 1;
    case 2:
    case 4:
      return 2;
    default:
      // Zero makes the solver treat the figure as unfinishable.
      return 0;
  }
}

bool isTwoWay(int kind) { return kind == 1 || kind == 2; }

}  // namespace tracery
