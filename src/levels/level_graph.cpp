#include "levels/level_graph.h"

#include <cmath>

namespace tracery {

namespace {

// Truncates towards zero as the board does; values no int can hold become -1, which is
// never a valid index or kind, so a damaged entry cannot turn into a valid-looking one.
int truncated(float v) {
  if (!std::isfinite(v) || v <= -2147483648.0f || v >= 2147483647.0f) return -1;
  return static_cast<int>(v);
}

}  // namespace

LevelGraph toGraph(const LevelRecord& record) {
  LevelGraph g;
  g.points.reserve(record.points().size());
  for (const LevelEntry& e : record.points()) {
    const float nan = std::nanf("");
    g.points.push_back({e.size() > 0 ? e[0] : nan, e.size() > 1 ? e[1] : nan});
  }
  g.lines.reserve(record.lines().size());
  for (const LevelEntry& e : record.lines()) {
    GraphLine line;
    line.a = e.size() > 0 ? truncated(e[0]) : -1;
    line.b = e.size() > 1 ? truncated(e[1]) : -1;
    line.kind = e.size() > 2 ? truncated(e[2]) : 1;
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
      return 0;
  }
}

bool isTwoWay(int kind) { return kind == 1 || kind == 2; }

}  // namespace tracery
