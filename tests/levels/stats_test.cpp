/*
 * Checks the catalogue statistics from computing to comparing to printing. A made-up catalogue of
 * 25 levels goes through computeStats, whose pages hold 20 levels each, and the result is matched
 * figure by figure and as a printed table row. compareStats is then fed altered copies to see
 * which differences it names, and formatStats prints the built-in expected figures for 120 levels.
 * The tests share only the small catalogue, built afresh on each call.
 */
#include "levels/level_stats.h"

#include <gtest/gtest.h>

#include "levels/level_rules.h"

namespace tracery {
namespace {

// The fixed records followed by copies of level 1: 25 levels, a full page and five more.
std::vector<LevelRecord> smallCatalogue() {
  std::vector<LevelRecord> levels;
  for (const GivenRecord& g : givenRecords()) levels.push_back(g.record);
  while (levels.size() < 25) levels.push_back(givenRecords()[0].record);
  return levels;
}

TEST(Stats, CountsEachPage) {
  // Page 0 takes levels 1 to 20 and page 1 the other five, whose 15 points are five levels of
  // three. Totals run over both pages: 93 + 15 = 108 points.
  const CatalogueStats s = computeStats(smallCatalogue());
  ASSERT_EQ(s.pages.size(), 2u);
  const PageStats& p0 = s.pages[0];
  EXPECT_EQ(std::tuple(p0.firstLevel, p0.lastLevel), std::tuple(1, 20));
  EXPECT_EQ(p0.points, (Spread{3, 30, 93}));
  EXPECT_EQ(p0.lines, (Spread{3, 40, 106}));
  EXPECT_EQ(p0.steps, (Spread{3, 48, 117}));
  // Index 0 is kind 1. The four counts add up to the page's lines: 91 + 9 + 4 + 2 = 106.
  EXPECT_EQ(p0.linesByKind, (std::array<int, 4>{91, 9, 4, 2}));
  EXPECT_EQ(p0.levelsUsingKind, (std::array<int, 3>{2, 3, 2}));
  EXPECT_EQ(p0.starts, (std::array<int, 3>{16, 3, 1}));
  EXPECT_EQ(p0.otherStarts, 0);
  const PageStats& p1 = s.pages[1];
  EXPECT_EQ(std::tuple(p1.firstLevel, p1.lastLevel), std::tuple(21, 25));
  EXPECT_EQ(p1.points, (Spread{3, 3, 15}));
  EXPECT_EQ(s.total.points, (Spread{3, 30, 108}));
  EXPECT_EQ(s.total.starts, (std::array<int, 3>{21, 3, 1}));
  // Means are sums over 20 levels: 93 / 20 = 4.65 prints as 4.7, but 117 / 20 = 5.85 prints as
  // 5.8, because the nearest double lies just below 5.85.
  EXPECT_NE(formatStats(s).find("| 0 | 1\u201320 | 3\u201330, mean 4.7 | 3\u201340, mean 5.3 | 3\u201348, mean 5.8 | "
                                "91 / 9 / 4 / 2 | 2 / 3 / 2 | 16 / 3 / 1 |\n"),
            std::string::npos)
      << formatStats(s);
}

TEST(Stats, ComparisonNamesEveryDifferentFigure) {
  const CatalogueStats actual = computeStats(smallCatalogue());
  EXPECT_TRUE(compareStats(actual, actual).empty());
  CatalogueStats expected = actual;
  // Index 2 is reported as kind 3, and starts[1] below as levels with two starts. Differences come
  // out page by page, then the totals.
  expected.pages[0].linesByKind[2] = 5;
  expected.pages[1].steps.max = 4;
  expected.total.starts[1] = 7;
  EXPECT_EQ(compareStats(actual, expected),
            (std::vector<std::string>{"page 0 lines of kind 3: 4, expected 5", "page 1 steps max: 3, expected 4",
                                      "total levels with two starts: 3, expected 7"}));
  EXPECT_EQ(compareStats(actual, expectedStats()).front(), "catalogue pages: 2, expected 6");
}

TEST(Stats, ExpectedTablePrintsAsDesigned) {
  const std::string text = formatStats(expectedStats());
  const char* rows[] = {
      "| 0 | 1–20 | 3–14, mean 7.6 | 3–20, mean 11.3 | 3–20, mean 11.4 | 224 / 2 / 0 / 0 | 1 / 0 / 0 | 4 / 16 / 0 |",
      "| 1 | 21–40 | 4–16, mean 9.2 | 6–20, mean 13.8 | 7–26, mean 16.0 | 230 / 45 / 0 / 0 | 20 / 0 / 0 | 0 / 20 / 0 |",
      "| 2 | 41–60 | 4–24, mean 11.8 | 5–32, mean 18.5 | 5–35, mean 21.1 | 254 / 52 / 64 / 0 | 18 / 20 / 0 | 1 / 14 / 5 |",
      "| 3 | 61–80 | 3–21, mean 11.3 | 3–32, mean 19.9 | 4–38, mean 23.2 | 294 / 26 / 36 / 41 | 11 / 15 / 20 | 3 / 10 / 7 |",
      "| 4 | 81–100 | 7–17, mean 10.8 | 12–26, mean 19.6 | 17–39, mean 26.8 | 226 / 88 / 24 / 55 | 18 / 10 / 18 | 5 / 12 / 3 |",
      "| 5 | 101–120 | 9–30, mean 15.1 | 14–40, mean 24.9 | 16–53, mean 32.2 | 315 / 100 / 37 / 46 | 16 / 15 / 18 | 4 / 7 / 9 |",
      ("In all, the catalogue has 1,316 points and 2,159 lines (1,543 of kind 1, 313 of kind 2, 161 of kind 3, 142 of "
       "kind 4), which take 2,614 traversal steps."),
      "Valid starts, every point / two / one: 17 / 79 / 24.",
  };
  for (const char* row : rows) EXPECT_NE(text.find(row), std::string::npos) << row << "\nin\n" << text;
}

}  // namespace
}  // namespace tracery
