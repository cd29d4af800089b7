#pragma once
// A level record made at run time (a decoded share code, a daily figure, a test's fixture):
// owns the numbers that the record views.

#include <vector>

#include "levels/level_graph.h"
#include "levels/level_record.h"

namespace tracery {

class OwnedRecord {
 public:
  // The record of these point and line entries; each entry keeps the length it is given.
  OwnedRecord(std::vector<std::vector<float>> points, std::vector<std::vector<float>> lines);
  // The record of a graph: lines of kind 1 written with two values, as the catalogue does.
  explicit OwnedRecord(const LevelGraph& graph);
  // The views point into this object's own storage: it is neither copied nor moved.
  OwnedRecord(const OwnedRecord&) = delete;
  OwnedRecord& operator=(const OwnedRecord&) = delete;

  // The record, viewing this object's numbers.
  LevelRecord record() const { return LevelRecord{{LevelTable(pointEntries_), LevelTable(lineEntries_)}}; }
  // The record as the board and the rules read it.
  LevelGraph graph() const { return toGraph(record()); }

 private:
  void view();

  std::vector<std::vector<float>> points_;
  std::vector<std::vector<float>> lines_;
  std::vector<LevelEntry> pointEntries_;
  std::vector<LevelEntry> lineEntries_;
};

}  // namespace tracery
