#pragma once
// Records built at run time for tests: owns the numbers that a LevelRecord views.

#include <initializer_list>
#include <memory>
#include <vector>

#include "levels/level_graph.h"
#include "levels/level_record.h"

namespace tracery::testing {

// A level record with its own storage; entries keep the lengths they are given.
class OwnedLevel {
 public:
  OwnedLevel(std::vector<std::vector<float>> points, std::vector<std::vector<float>> lines)
      : points_(std::move(points)), lines_(std::move(lines)) {
    for (const auto& p : points_) pointEntries_.emplace_back(p);
    for (const auto& l : lines_) lineEntries_.emplace_back(l);
  }
  OwnedLevel(const OwnedLevel&) = delete;
  OwnedLevel& operator=(const OwnedLevel&) = delete;

  LevelRecord record() const { return LevelRecord{{LevelTable(pointEntries_), LevelTable(lineEntries_)}}; }
  LevelGraph graph() const { return toGraph(record()); }

 private:
  std::vector<std::vector<float>> points_;
  std::vector<std::vector<float>> lines_;
  std::vector<LevelEntry> pointEntries_;
  std::vector<LevelEntry> lineEntries_;
};

// A graph from lines alone, with n points in a row (solver tests ignore positions).
inline LevelGraph graphOf(int n, std::initializer_list<GraphLine> lines) {
  LevelGraph g;
  for (int i = 0; i < n; ++i) g.points.push_back({static_cast<float>(40 * i), 0});
  g.lines.assign(lines.begin(), lines.end());
  return g;
}

}  // namespace tracery::testing
