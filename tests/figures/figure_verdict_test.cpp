/*
 * Judges small hand-built figures with judgeFigure and compares the whole verdict: text, valid
 * flag, start points and marked point. The rows climb from an empty grid through one flaw after
 * another to two figures that can be drawn.
 */
#include "figures/figure_verdict.h"

#include <gtest/gtest.h>

namespace tracery {
namespace {

DesignLevel figure(std::vector<SketchPoint> points, std::vector<DesignLine> lines) {
  return {"test", std::move(points), std::move(lines)};
}

// Corners run round the outline, so lines (0, 1), (1, 2), (2, 3) and (3, 0) are the sides, while
// (0, 2) and (1, 3) are the diagonals.
const std::vector<SketchPoint> kSquare = {{80, 600}, {80, 160}, {400, 160}, {400, 600}};
const std::vector<SketchPoint> kTriangle = {{80, 600}, {240, 160}, {400, 600}};

TEST(FigureVerdict, OneFixtureForEachVerdict) {
  std::vector<SketchPoint> many;
  // Eleven points to a row, 40 apart both ways, so no pair is too close; i = 30 lands at (360,
  // 200) and is the one point over the limit.
  for (int i = 0; i < 31; ++i) many.push_back({40 + 40 * (i % 11), 120 + 40 * (i / 11)});
  std::vector<SketchPoint> twoTriangles = {{40, 600}, {40, 440}, {120, 520}, {280, 520}, {360, 440}, {360, 600}};
  // Some rows have more than one flaw and so pin which message wins: the 31-point figure leaves 28
  // points without a line, yet the point limit is what must be reported.
  const struct {
    DesignLevel level;
    std::string text;
    bool valid;
    // Indices of the points a stroke may begin at. In the square with one diagonal, points 0 and 2
    // have three lines each and the others two, hence {0, 2}.
    std::vector<int> starts;
    int marked;
  } cases[] = {
      {figure({}, {}), "Tap the grid to add points", false, {}, -1},
      {figure({{80, 600}, {240, 160}}, {{0, 1, 1}}), "A figure needs at least 3 points", false, {}, -1},
      {figure(kTriangle, {{0, 1, 1}, {1, 2, 1}}), "A figure needs at least 3 lines", false, {}, -1},
      {figure(many, {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}}), "A figure has at most 30 points", false, {}, -1},
      {figure({{80, 600}, {240, 160}, {400, 600}, {240, 680}}, {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}}),
       "Every point needs a line: 1 point has none", false, {}, -1},
      {figure({{80, 600}, {240, 160}, {400, 600}, {110, 620}}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}}),
       "Two points are closer than 40", false, {}, -1},
      {figure({{80, 600}, {240, 600}, {400, 600}, {240, 160}}, {{0, 2, 1}, {2, 3, 1}, {3, 0, 1}, {1, 3, 1}}),
       "This point lies on a line that does not end at it", false, {}, 1},
      {figure(twoTriangles, {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}, {3, 4, 1}, {4, 5, 1}, {5, 3, 1}}),
       "Not one figure: 2 separate parts", false, {}, -1},
      {figure(kSquare, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}, {0, 2, 1}, {1, 3, 1}}),
       "No single stroke draws this: 4 points have an odd number of passes", false, {}, -1},
      {figure(kTriangle, {{0, 1, 3}, {2, 1, 3}, {2, 0, 1}}),
       "No single stroke draws this: the one-way lines cannot all be followed", false, {}, -1},
      {figure(kSquare, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}, {1, 0, 1}}),
       "Breaks rule 4: lines 0 (0, 1) and 4 (1, 0) join the same points", false, {}, -1},
      {figure(kSquare, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}, {0, 2, 1}}),
       "Can be drawn in one stroke, from 2 points", true, {0, 2}, -1},
      {figure({{80, 200}, {240, 600}, {400, 200}}, {{0, 1, 4}, {1, 2, 1}, {2, 0, 3}}),
       "Can be drawn in one stroke, from 1 point", true, {0}, -1},
  };
  for (const auto& c : cases) {
    const FigureVerdict v = judgeFigure(c.level);
    EXPECT_EQ(v.text, c.text);
    EXPECT_EQ(v.valid, c.valid) << c.text;
    EXPECT_EQ(v.starts, c.starts) << c.text;
    EXPECT_EQ(v.marked, c.marked) << c.text;
  }
}

}  // namespace
}  // namespace tracery
