/*
 * Checks the level rules by feeding them small figures with known defects and figures that sit
 * exactly on a limit. A table of cases drives one parameterised test, which compares the set of
 * broken rules and looks for key words in the messages. Separate tests cover the distance limits,
 * the arrows of one-way lines, figures in several pieces and the comparison with the fixed
 * records. Figures are held by OwnedLevel, whose record is a view and must not outlive it.
 */
#include "levels/level_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "level_fixture.h"
#include "levels/level_data.h"

namespace tracery {
namespace {

using testing::OwnedLevel;
using Table = std::vector<std::vector<float>>;

// Rows are plain float vectors so that a case can give a point or line the wrong number of values.
// Joined in a ring, the points of either table have two lines each, so a case can add one defect
// without upsetting the stroke rule.
const Table kTriangle = {{80, 600}, {240, 160}, {400, 600}};
const Table kSquare = {{80, 600}, {80, 160}, {400, 160}, {400, 600}};

// A figure that breaks one rule, the rules the check must report (no more, no fewer), and
// words that the messages of the first expected rule must contain.
struct RuleCase {
  // Becomes part of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  Table points;
  Table lines;
  // Must not be empty: the test dereferences begin() to find the lowest rule, whose messages are
  // searched for `words`.
  std::set<int> rules;
  std::vector<std::string> words;
};

// A snake through a grid of columns x rows points, 80 apart: obeys every rule but rule 1.
RuleCase gridCase(const char* name, int columns, int rows, bool allEdges, std::set<int> rules,
                  std::vector<std::string> words) {
  // Six columns put x at 40 to 440, the last value allowed, so a seventh would break rule 2 as
  // well.
  RuleCase c{name, {}, {}, std::move(rules), std::move(words)};
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < columns; ++k) c.points.push_back({40.0f + 80 * k, 120.0f + 80 * r});
  // Points are stored row by row, so column 2 of row 1 in a 6-wide grid is index 8.
  auto at = [columns](int k, int r) { return static_cast<float>(r * columns + k); };
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k + 1 < columns; ++k) c.lines.push_back({at(k, r), at(k + 1, r)});
  for (int r = 0; r + 1 < rows; ++r) {
    // With all edges, a 6 x 5 grid has 25 lines across and 24 down, 49 in all. Border points other
    // than corners then have three lines, which breaks rule 7 too.
    if (allEdges) {
      for (int k = 0; k < columns; ++k) c.lines.push_back({at(k, r), at(k, r + 1)});
    } else {
      // Joining rows at the right end, then the left, makes one path with just two odd points. For
      // 6 x 6 that is 30 + 5 = 35 lines, within the limit, so only the 36 points are at fault.
      const int k = r % 2 == 0 ? columns - 1 : 0;
      c.lines.push_back({at(k, r), at(k, r + 1)});
    }
  }
  return c;
}

// The figures keep clear of the other rules. In PointsClose the points differ by (30, 10), so they
// are 31.6 apart, under the 40 needed. In OneWayRingUnbalanced both one-way lines leave point 0
// and none returns, so no single stroke can pass both.
std::vector<RuleCase> ruleCases() {
  return {
      {"TwoLines", kTriangle, {{0, 1}, {1, 2}}, {1}, {"2 lines", "3 to 40"}},
      {"TwoPoints", {{80, 600}, {240, 160}}, {{0, 1}}, {1}, {"2 points", "1 lines"}},
      gridCase("ThirtyOnePoints", 6, 6, false, {1}, {"36 points", "3 to 30"}),
      gridCase("FortyNineLines", 6, 5, true, {1, 7}, {"49 lines"}),
      {"XTooSmall", {{29, 600}, {240, 160}, {400, 600}}, {{0, 1}, {1, 2}, {2, 0}}, {2}, {"point 0 (29, 600)", "x outside"}},
      {"YTooLarge", {{80, 681}, {240, 160}, {400, 600}}, {{0, 1}, {1, 2}, {2, 0}}, {2}, {"point 0 (80, 681)", "y outside"}},
      {"NotWhole", {{80, 600}, {240.5f, 160}, {400, 600}}, {{0, 1}, {1, 2}, {2, 0}}, {2}, {"point 1 (240.5, 160)", "whole"}},
      {"PointOfThree", {{80, 600}, {240, 160, 1}, {400, 600}}, {{0, 1}, {1, 2}, {2, 0}}, {2}, {"point 1 (240, 160, 1)", "3 values"}},
      {"IndexOutOfTable", kTriangle, {{0, 1}, {1, 3}, {2, 0}, {1, 2}}, {3}, {"line 1 (1, 3)", "3 is not a point index"}},
      {"NegativeIndex", kTriangle, {{0, 1}, {1, 2}, {-1, 0}, {2, 0}}, {3}, {"line 2 (-1, 0)"}},
      {"FractionalIndex", kTriangle, {{0, 1}, {1, 2}, {2, 0.5f}}, {3}, {"line 2 (2, 0.5)"}},
      {"LineToItself", kTriangle, {{0, 1}, {1, 2}, {2, 0}, {2, 2}}, {3}, {"line 3 (2, 2)", "itself"}},
      {"KindOneWritten", kTriangle, {{0, 1}, {1, 2, 1}, {2, 0}}, {3}, {"line 1 (1, 2, 1)", "kind 1"}},
      {"KindFive", kTriangle, {{0, 1}, {1, 2, 5}, {2, 0}}, {3}, {"line 1 (1, 2, 5)", "kind 5"}},
      {"LineOfFour", kTriangle, {{0, 1}, {1, 2, 2, 2}, {2, 0}}, {3}, {"line 1 (1, 2, 2, 2)", "4 values"}},
      {"SamePairBothWays", kSquare, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 0, 3}}, {4},
       {"lines 0 (0, 1) and 4 (1, 0, 3)", "same points"}},
      {"PointUnused", {{80, 600}, {240, 160}, {400, 600}, {240, 680}}, {{0, 1}, {1, 2}, {2, 0}}, {5},
       {"point 3 (240, 680)", "no line"}},
      {"SamePosition", {{80, 600}, {240, 160}, {400, 600}, {240, 160}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {5},
       {"points 1 and 3", "(240, 160)"}},
      {"PointsClose", {{80, 600}, {240, 160}, {400, 600}, {270, 170}}, {{0, 1}, {1, 3}, {3, 2}, {2, 0}}, {5},
       {"point 1 (240, 160) and point 3 (270, 170)", "31.6"}},
      {"PointOnLine", {{80, 600}, {240, 160}, {400, 600}, {240, 580}}, {{0, 1}, {1, 2}, {2, 0}, {1, 3}}, {5},
       {"point 3 (240, 580) is 20.0 from line 2 (2, 0)"}},
      {"TwoPieces", {{80, 600}, {80, 440}, {200, 520}, {280, 520}, {400, 440}, {400, 600}},
       {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}}, {6, 7}, {"line 3 (3, 4) is not connected to line 0 (0, 1)"}},
      {"FourOddPoints", kSquare, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}}, {7}, {"points 0, 1, 2, 3"}},
      {"OneWayRingUnbalanced", kTriangle, {{0, 1, 3}, {1, 2}, {0, 2, 3}}, {7}, {"one-way"}},
  };
}

class RuleCheck : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleCheck, ReportsExactlyTheBrokenRulesAndNamesThem) {
  const RuleCase& c = GetParam();
  const OwnedLevel level(c.points, c.lines);
  const std::vector<RuleViolation> found = checkLevel(level.record(), 42);
  std::set<int> rules;
  for (const RuleViolation& v : found) {
    rules.insert(v.rule);
    EXPECT_EQ(v.level, 42);
    // rfind with position 0 matches only at the very start, so this checks the prefix.
    EXPECT_EQ(v.message.rfind("level 42, rule " + std::to_string(v.rule) + ": ", 0), 0u) << v.message;
  }
  EXPECT_EQ(rules, c.rules);
  std::string messages;
  for (const RuleViolation& v : found) {
    // The messages are joined, so the words may be spread over several violations of that rule.
    if (v.rule == *c.rules.begin()) messages += v.message + "\n";
  }
  for (const std::string& w : c.words) EXPECT_NE(messages.find(w), std::string::npos) << messages << "lacks: " << w;
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleCheck, ::testing::ValuesIn(ruleCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Rules, BoundaryValuesPass) {
  // Corners of the allowed area, points exactly 40 apart and a point exactly 22 from a line.
  const OwnedLevel corners({{30, 110}, {440, 110}, {440, 680}, {30, 680}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
  EXPECT_TRUE(checkLevel(corners.record(), 1).empty());
  const OwnedLevel apart({{80, 600}, {120, 600}, {100, 300}}, {{0, 1}, {1, 2}, {2, 0}});
  EXPECT_TRUE(checkLevel(apart.record(), 1).empty());
  // The foot of the perpendicular, (140, 600), lies within the line, so the distance is the full
  // 22; the PointOnLine case fails at 20.
  const OwnedLevel nearLine({{80, 600}, {200, 600}, {140, 578}}, {{0, 1}, {1, 2}, {2, 0}});
  EXPECT_TRUE(checkLevel(nearLine.record(), 1).empty());
}

TEST(Rules, ArrowsKeepSixteenClearOfOtherLines) {
  // A one-way line (0, 1) with its midpoint (240, 600) at some distance above a short line.
  auto clashes = [](float gap, float kind) {
    // The short line spans x 200 to 280, straddling the midpoint, so its distance from the arrow
    // is exactly `gap`.
    const OwnedLevel level({{80, 600}, {400, 600}, {200, 600 + gap}, {280, 600 + gap}}, {{0, 1, kind}, {2, 3}});
    return checkArrows(level.record(), 7);
  };
  EXPECT_TRUE(clashes(16, 3).empty());
  EXPECT_TRUE(clashes(15, 2).empty());  // two-way lines carry no arrow
  const std::vector<RuleViolation> near = clashes(15, 4);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0].rule, kArrowRule);
  EXPECT_EQ(near[0].message,
            "level 7, arrows: the arrow of line 0 (0, 1, 4) lies 15.0 from line 1 (2, 3); an arrow keeps 16 clear of "
            "other lines");

  // Where the two diagonals of a square cross, neither arrow can be read.
  const OwnedLevel crossed(kSquare, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2, 3}, {1, 3, 3}});
  // Both diagonals have their midpoint at (240, 380), so each arrow lies on the other line and is
  // reported separately.
  EXPECT_EQ(checkArrows(crossed.record(), 1).size(), 2u);
  EXPECT_FALSE(arrowSpotClear(crossed.graph(), 4));
  EXPECT_TRUE(arrowSpotClear(crossed.graph(), 0));
}

TEST(Rules, EveryPieceApartIsNamedOnce) {
  const OwnedLevel level({{40, 600}, {40, 440}, {120, 520}, {200, 600}, {200, 440}, {280, 520}, {360, 600}, {360, 440}, {440, 520}},
                         {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}, {6, 7}, {7, 8}, {8, 6}});
  int pieces = 0;
  for (const RuleViolation& v : checkLevel(level.record(), 9)) pieces += v.rule == 6;
  EXPECT_EQ(pieces, 2);
}

TEST(Rules, CatalogueCheckFindsSizeAndFixedRecordChanges) {
  std::vector<LevelRecord> levels(levelData().begin(), levelData().end());
  // The data in place passes the fixed-record comparison whatever else it holds.
  for (const RuleViolation& v : checkCatalogue(levels)) EXPECT_NE(v.rule, 0) << v.message;

  // Level 19 with its first line written as plain: rule-abiding, but not the fixed record.
  const OwnedLevel changed({{80, 640}, {120, 160}, {360, 160}, {400, 640}, {240, 360}},
                           {{0, 1}, {1, 2}, {2, 3, 2}, {3, 0}, {2, 4}, {1, 4}});
  // Level n sits at index n - 1. The entry views the numbers in `changed`, which must live until
  // the check is done.
  levels[18] = changed.record();
  levels.pop_back();
  std::vector<std::string> fixed;
  for (const RuleViolation& v : checkCatalogue(levels)) {
    if (v.rule == 0) fixed.push_back(v.message);
  }
  // The size report comes first, then the changed record: dropping the last of 120 levels leaves
  // 119 and does not move level 19.
  ASSERT_EQ(fixed.size(), 2u);
  EXPECT_NE(fixed[0].find("119 levels"), std::string::npos) << fixed[0];
  EXPECT_EQ(fixed[1], "level 19, fixed record: line 0 is (0, 1), expected (0, 1, 2)");
}

}  // namespace
}  // namespace tracery
