#pragma once
// A designed level (a figure with line kinds), the kind assignment that turns a plain figure
// into a puzzle with a wanted number of double and one-way lines, and the checks through the
// catalogue's own rules and solver.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level_sketch.h"
#include "levels/level_graph.h"

namespace tracery {

// Small deterministic generator (the standard distributions differ between libraries).
class DesignRandom {
 public:
  explicit DesignRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  // Next raw value (splitmix64).
  std::uint64_t next();
  // Uniform in [0, n).
  int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
  // Fisher-Yates shuffle.
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(below(i + 1))]);
  }

 private:
  std::uint64_t state_;
};

// How many points a level's stroke may start from.
enum class StartClass { every = 0, two = 1, one = 2, other = 3 };

// A level line: for kinds 3 and 4 the stroke goes from a to b.
struct DesignLine {
  int a = 0;
  int b = 0;
  int kind = 1;
};

// A level ready to be written: points, lines with kinds.
struct DesignLevel {
  std::string name;
  std::vector<SketchPoint> points;
  std::vector<DesignLine> lines;
};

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

// The solver's view of a level.
LevelGraph graphOf(const DesignLevel& level);

// The valid starts of a level and their class.
StartClass startClassOf(const DesignLevel& level, std::vector<int>* starts = nullptr);

// Traversal steps: lines plus lines of kinds 2 and 4.
int stepsOf(const DesignLevel& level);

// Messages of the catalogue's rule check for a level (empty when it obeys all seven).
std::vector<std::string> ruleProblems(const DesignLevel& level, int levelNumber);

// Gives a plain figure kinds that meet the target: doubled lines chosen so that the passes
// leave 0 or 2 odd points, a random stroke found, one-way lines laid along it, and the valid
// starts confirmed by the solver. Among the successes the most mirror-symmetric is kept.
std::optional<DesignLevel> assignKinds(const Figure& figure, const KindTarget& target, DesignRandom& random, int attempts);

// Whether some set of `doubled` lines leaves exactly `wantOdd` (0 or 2) points with an odd
// number of passes; the set is returned in `chosen` (one flag per line) when asked.
bool findDoubled(const Figure& figure, int doubled, int wantOdd, DesignRandom& random, std::vector<char>* chosen = nullptr);

// Puts points in reading order (top to bottom, left to right) and lines in index order,
// keeping one-way directions.
DesignLevel ordered(const DesignLevel& level);

// Points whose passes are odd in the plain figure.
int oddPoints(const Figure& figure);

// The largest number of lines at one point.
int maxDegree(const Figure& figure);

}  // namespace tracery
