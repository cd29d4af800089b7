#include "levels/touch_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level_fixture.h"

namespace tracery {
namespace {

using testing::OwnedLevel;

// An L: 0 (100, 100) -> 1 (300, 100) -> 2 (300, 300), and point 3 off the stroke, 20 units
// beside the first line, outside the turn.
const OwnedLevel kL({{100, 100}, {300, 100}, {300, 300}, {200, 80}}, {{0, 1}, {1, 2}, {3, 0}});
const std::vector<int> kStroke{0, 1, 2};

// A finger path of straight pieces through the given turning places.
FingerPath through(std::initializer_list<GraphPoint> turns) {
  FingerPath path;
  const std::vector<GraphPoint> t(turns);
  for (std::size_t k = 0; k + 1 < t.size(); ++k) path.push_back({t[k], t[k + 1]});
  return path;
}

// Judging: a turn cut deeper than the reach misses its point, a pass within reach of a point
// off the stroke touches it; both depend only on the distances.
TEST(TouchModel, JudgesMissesAndStrayTouchesByDistance) {
  const LevelGraph g = kL.graph();
  struct Case {
    const char* name;
    FingerPath path;
    float reach;
    bool missed, touched;
  };
  const Case cases[]{
      {"exact stroke, small reach", through({{100, 100}, {300, 100}, {300, 300}}), 15, false, false},
      {"the corner cut by 14 (10 along each side) is within 15", through({{100, 100}, {290, 110}, {300, 300}}), 15,
       false, false},
      {"the corner cut by 21 misses at 15", through({{100, 100}, {285, 115}, {300, 300}}), 15, true, false},
      {"the same cut reaches at 21.5", through({{100, 100}, {285, 115}, {300, 300}}), 21.5f, false, false},
      {"a line 20 from point 3 does not touch it at 15", through({{100, 100}, {300, 100}, {300, 300}}), 15, false,
       false},
      {"but does at 21.5", through({{100, 100}, {300, 100}, {300, 300}}), 21.5f, false, true},
  };
  for (const Case& c : cases) {
    const StrokeOutcome o = judgeStroke(g, kStroke, c.path, c.reach);
    EXPECT_EQ(o.missed, c.missed) << c.name;
    EXPECT_EQ(o.touched, c.touched) << c.name;
  }
}

// A finger that neither wanders nor cuts traces the stroke itself; one that strays is the
// same for the same seed, so every radius is judged on the same strokes.
TEST(TouchModel, PathsFollowTheStrokeAndRepeatBySeed) {
  const LevelGraph g = kL.graph();
  FingerModel still;
  still.lateral = 0;
  still.cornerCut = 0;
  const FingerPath exact = fingerPath(g, kStroke, still, 7);
  ASSERT_EQ(exact.size(), 2u);
  EXPECT_FALSE(judgeStroke(g, kStroke, exact, 0.5f).missed);
  EXPECT_EQ(exact[0].front().x, 100);
  EXPECT_EQ(exact[1].back().y, 300);
  for (const auto& piece : exact) {
    for (std::size_t i = 1; i < piece.size(); ++i) {
      EXPECT_LE(std::hypot(piece[i].x - piece[i - 1].x, piece[i].y - piece[i - 1].y), 2.0f + 1e-3f);
    }
  }

  const FingerModel hand;
  const FingerPath a = fingerPath(g, kStroke, hand, 3), b = fingerPath(g, kStroke, hand, 3);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    ASSERT_EQ(a[k].size(), b[k].size());
    for (std::size_t i = 0; i < a[k].size(); ++i) EXPECT_EQ(a[k][i].x, b[k][i].x);
  }
  EXPECT_NE(fingerPath(g, kStroke, hand, 4)[0][5].y, a[0][5].y);
}

// Over levels the counts grow with the finger's error, and the best row is the one with the
// fewest errors in total.
TEST(TouchModel, RowsCountStrokesPerRadius) {
  const std::vector<LevelGraph> levels{kL.graph()};
  FingerModel sloppy;
  sloppy.cornerCut = 40;
  sloppy.lateral = 0;
  sloppy.strokesPerLevel = 40;
  const std::vector<TouchModelRow> rows = runTouchModel(levels, {0.05f, 0.2f}, 0.05f, sloppy);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].strokes, 40);
  EXPECT_FLOAT_EQ(rows[0].reach, 10);
  EXPECT_GT(rows[0].missed, rows[1].missed);
  EXPECT_EQ(bestRow(rows)->errors(), std::min(rows[0].errors(), rows[1].errors()));
  EXPECT_EQ(bestRow({}), nullptr);
}

}  // namespace
}  // namespace tracery
