/*
 * Builds a level record at run time by storing its numbers as rows of floats, from given rows or a
 * graph, then making one entry over each row.
 */
#include "levels/owned_record.h"

namespace tracery {

OwnedRecord::OwnedRecord(std::vector<std::vector<float>> points, std::vector<std::vector<float>> lines)
    : points_(std::move(points)), lines_(std::move(lines)) {
  view();
}

OwnedRecord::OwnedRecord(const LevelGraph& graph) {
  for (const GraphPoint& p : graph.points) points_.push_back({p.x, p.y});
  for (const GraphLine& l : graph.lines) {
    lines_.push_back({static_cast<float>(l.a), static_cast<float>(l.b)});
    if (l.kind != 1) lines_.back().push_back(static_cast<float>(l.kind));
  }
  // Runs last, because rows added after view() would get no entry.
  view();
}

void OwnedRecord::view() {
  for (const auto& p : points_) pointEntries_.emplace_back(p);
  for (const auto& l : lines_) lineEntries_.emplace_back(l);
}

}  // namespace tracery
