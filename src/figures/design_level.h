#pragma once
// A designed level: a figure with line kinds, the plain-integer form the generator, the daily
// figure, the editor and the share codes work in, and its checks through the catalogue's own
// rules and solver.

#include <string>
#include <vector>

#include "figures/sketch.h"
#include "levels/level_graph.h"

namespace tracery {

// How many points a level's stroke may start from.
enum class StartClass { every = 0, two = 1, one = 2, other = 3 };

// A level line: for kinds 3 and 4 the stroke goes from a to b.
struct DesignLine {
  int a = 0;
  int b = 0;
  int kind = 1;
  friend bool operator==(const DesignLine&, const DesignLine&) = default;
};

// A level ready to be written: points, lines with kinds.
struct DesignLevel {
  std::string name;
  std::vector<SketchPoint> points;
  std::vector<DesignLine> lines;
};

// Whether two levels draw the same points and lines in the same order (names aside).
bool sameDesign(const DesignLevel& a, const DesignLevel& b);

// The solver's view of a level.
LevelGraph graphOf(const DesignLevel& level);

// Each point's mirror image about the frame's centre column x = 240 (its index), or -1.
std::vector<int> mirrorPoints(const std::vector<SketchPoint>& points);

// The plain figure of a level: its points and its lines without kinds.
Figure figureOf(const DesignLevel& level);

// The valid starts of a level and their class.
StartClass startClassOf(const DesignLevel& level, std::vector<int>* starts = nullptr);

// Traversal steps: lines plus lines of kinds 2 and 4.
int stepsOf(const DesignLevel& level);

// Messages of the catalogue's rule check for a level (empty when it obeys all seven).
std::vector<std::string> ruleProblems(const DesignLevel& level, int levelNumber);

// Whether every one-way line's arrow is clear of the level's other lines (the arrow rule).
bool arrowsRead(const DesignLevel& level);

// Puts points in reading order (top to bottom, left to right) and lines in index order,
// keeping one-way directions.
DesignLevel ordered(const DesignLevel& level);

// One or two lines that go together: a line and its mirror image, or a line alone.
struct LineGroup {
  int line[2];
  int size;
  const int* begin() const { return line; }
  const int* end() const { return line + size; }
};

// The number of lines at each point of the figure.
std::vector<int> degreesOf(const Figure& figure);

// How many of the counts are odd.
int oddCount(const std::vector<int>& counts);

// Points whose passes are odd in the plain figure.
int oddPoints(const Figure& figure);

// Lines grouped with their mirror images about x = 240, in line order: a line on the axis (its
// own image) or without an image stands alone, a mirror pair goes together. `mirror` is
// mirrorPoints of the figure's points, which the callers already hold.
std::vector<LineGroup> mirrorGroups(const std::vector<SketchLine>& lines, const std::vector<int>& mirror);

}  // namespace tracery
