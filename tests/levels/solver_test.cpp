#include "levels/level_solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "game_model.h"
#include "level_fixture.h"
#include "levels/level_data.h"

namespace tracery {
namespace {

using testing::BruteForce;
using testing::fullPasses;
using testing::graphOf;
using testing::strokeFinishes;

LevelGraph catalogueLevel(int number) { return toGraph(levelData()[static_cast<std::size_t>(number - 1)]); }

int stepsOf(const LevelGraph& g) {
  int steps = 0;
  for (const GraphLine& l : g.lines) steps += passesNeeded(l.kind);
  return steps;
}

// The fixed records: a stroke known to finish each, and exactly where a stroke can start.
struct GivenCase {
  int level;
  std::vector<int> stroke;
  std::vector<int> starts;
};

class GivenLevels : public ::testing::TestWithParam<GivenCase> {};

TEST_P(GivenLevels, KnownStrokeFinishesAndStartsAreExact) {
  const GivenCase& c = GetParam();
  const LevelGraph g = catalogueLevel(c.level);
  EXPECT_TRUE(strokeFinishes(g, c.stroke));
  EXPECT_EQ(validStarts(g), c.starts);
  for (int p = 0; p < static_cast<int>(g.points.size()); ++p) {
    const auto stroke = solveFrom(g, p);
    const bool valid = std::count(c.starts.begin(), c.starts.end(), p) > 0;
    ASSERT_EQ(stroke.has_value(), valid) << "start " << p;
    if (!stroke) continue;
    EXPECT_EQ(stroke->front(), p);
    EXPECT_EQ(static_cast<int>(stroke->size()), stepsOf(g) + 1);
    EXPECT_TRUE(strokeFinishes(g, *stroke)) << "start " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Solver, GivenLevels,
    ::testing::Values(GivenCase{1, {0, 1, 2, 0}, {0, 1, 2}},
                      GivenCase{2, {0, 1, 2, 3, 0, 2}, {0, 2}},
                      GivenCase{3, {0, 2, 4, 1, 3, 0}, {0, 1, 2, 3, 4}},
                      GivenCase{19, {0, 1, 0, 3, 2, 1, 4, 2, 3}, {0, 3}},
                      GivenCase{41, {0, 3, 2, 1, 0, 2}, {0, 2}},
                      GivenCase{61, {0, 1, 2, 0, 1}, {0}}),
    [](const auto& param) { return "Level" + std::to_string(param.param.level); });

TEST(Solver, OneWayLineRefusesTheWrongDirection) {
  // Level 41: the one-way line (1, 0, 3) does not carry the move 0 -> 1.
  const LevelGraph g = catalogueLevel(41);
  std::vector<int> left = fullPasses(g);
  EXPECT_EQ(testing::applyMove(g, left, 0, 1), 0);
  EXPECT_FALSE(strokeFinishes(g, {0, 1, 2, 3, 0, 2}));
  // Level 61 from 1 or 2: nothing finishes it, in the solver's view and the exhaustive one.
  const LevelGraph g61 = catalogueLevel(61);
  BruteForce brute(g61);
  EXPECT_EQ(brute.starts(fullPasses(g61)), std::vector<int>{0});
}

TEST(Solver, LargestLevelClosesFromEveryPoint) {
  const LevelGraph g = catalogueLevel(108);
  ASSERT_EQ(g.points.size(), 30u);
  std::vector<int> all(30);
  for (int p = 0; p < 30; ++p) all[static_cast<std::size_t>(p)] = p;
  EXPECT_EQ(validStarts(g), all);
  for (int p = 0; p < 30; ++p) {
    const auto stroke = solveFrom(g, p);
    ASSERT_TRUE(stroke) << p;
    EXPECT_EQ(stroke->size(), 49u);
    EXPECT_EQ(stroke->back(), p);
    EXPECT_TRUE(strokeFinishes(g, *stroke));
  }
  // Half played along the stroke from 0: the hint agrees with exhaustive search.
  const std::vector<int> stroke = *solveFrom(g, 0);
  std::vector<int> left = fullPasses(g);
  for (std::size_t i = 0; i < 24; ++i) testing::applyMove(g, left, stroke[i], stroke[i + 1]);
  BruteForce brute(g);
  const std::vector<int> moves = finishableMoves(g, PlayState{left, stroke[24]});
  EXPECT_FALSE(moves.empty());
  EXPECT_EQ(moves, brute.moves(left, stroke[24]));
}

TEST(Solver, DoubleLineMayTakeBothPassesTheSameWay) {
  // The one-way lines leave point 1 two passes short of balance: only passing the double
  // line 0 -> 1 twice closes the stroke.
  const LevelGraph g = graphOf(4, {{0, 1, 2}, {1, 2, 3}, {1, 3, 3}, {2, 0, 3}, {3, 0, 3}});
  EXPECT_EQ(validStarts(g), (std::vector<int>{0, 1, 2, 3}));
  const auto stroke = solveFrom(g, 0);
  ASSERT_TRUE(stroke);
  EXPECT_TRUE(strokeFinishes(g, *stroke));
  for (std::size_t i = 1; i < stroke->size(); ++i) {
    EXPECT_FALSE((*stroke)[i - 1] == 1 && (*stroke)[i] == 0) << "passed 1 -> 0";
  }
}

TEST(Solver, DisconnectedAndUnpassableFiguresHaveNoStart) {
  // Two triangles apart: every point is even, yet no stroke covers both.
  EXPECT_TRUE(validStarts(graphOf(6, {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}})).empty());
  // A line of an unknown kind never turns yellow; a line from a point to itself is never passed.
  EXPECT_TRUE(validStarts(graphOf(3, {{0, 1}, {1, 2}, {2, 0, 7}})).empty());
  EXPECT_TRUE(validStarts(graphOf(3, {{0, 1}, {1, 2}, {2, 2}})).empty());
  EXPECT_FALSE(solveFrom(graphOf(3, {{0, 1}, {1, 2}, {2, 0, 0}}), 0));
  // Four odd points.
  EXPECT_TRUE(validStarts(graphOf(4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}})).empty());
}

TEST(Solver, RefusesWhatItCannotRead) {
  // Indices outside the point table, starts outside it, and pairs joined twice (where one
  // move would advance two lines) get no answer rather than a wrong one.
  EXPECT_TRUE(validStarts(graphOf(3, {{0, 1}, {1, 5}, {2, 0}})).empty());
  EXPECT_TRUE(validStarts(graphOf(3, {{0, 1}, {-1, 2}, {2, 0}})).empty());
  EXPECT_TRUE(validStarts(graphOf(3, {{0, 1}, {1, 2}, {2, 0}, {1, 0}})).empty());
  const LevelGraph triangle = graphOf(3, {{0, 1}, {1, 2}, {2, 0}});
  EXPECT_FALSE(solveFrom(triangle, 3));
  EXPECT_FALSE(solveFrom(triangle, -1));
  EXPECT_TRUE(validStarts(LevelGraph{}).empty());
  EXPECT_TRUE(finishableMoves(triangle, PlayState{{1, 1}, 0}).empty());     // wrong size
  EXPECT_TRUE(finishableMoves(triangle, PlayState{{1, 2, 1}, 0}).empty());  // more than needed
  EXPECT_TRUE(finishableMoves(triangle, PlayState{{1, -1, 1}, 0}).empty());
  EXPECT_TRUE(finishableMoves(triangle, PlayState{{1, 1, 1}, 3}).empty());
  EXPECT_TRUE(finishableMoves(triangle, PlayState{{1, 1, 1}, -2}).empty());
  EXPECT_FALSE(finishable(triangle, PlayState{{1, 1}, 0}));
  EXPECT_FALSE(finishable(triangle, PlayState{{1, 1, 1}, 3}));
  EXPECT_FALSE(finishable(graphOf(3, {{0, 1}, {1, 2, 5}, {2, 0}}), PlayState{{1, 0, 1}, 0}));  // an unknown kind
}

TEST(Solver, FinishableMovesFollowThePlay) {
  const LevelGraph g = catalogueLevel(2);
  // Before a start is chosen: the valid starts.
  EXPECT_EQ(finishableMoves(g, PlayState{fullPasses(g), -1}), (std::vector<int>{0, 2}));
  EXPECT_EQ(finishableMoves(g, PlayState{fullPasses(g), 0}), (std::vector<int>{1, 2, 3}));
  // Started at 1 (a wrong start) nothing helps.
  EXPECT_TRUE(finishableMoves(g, PlayState{fullPasses(g), 1}).empty());
  // A finished level offers no move.
  EXPECT_TRUE(finishableMoves(g, PlayState{{0, 0, 0, 0, 0}, 2}).empty());
  // A triangle with a tail at 2: taking the tail first strands the triangle.
  const LevelGraph tail = graphOf(4, {{0, 1}, {1, 2}, {2, 0}, {2, 3}});
  EXPECT_EQ(finishableMoves(tail, PlayState{fullPasses(tail), 2}), (std::vector<int>{0, 1}));
  // A one-way double line with one pass left still runs one way only (level 61).
  const LevelGraph g61 = catalogueLevel(61);
  EXPECT_EQ(finishableMoves(g61, PlayState{{1, 0, 0}, 0}), std::vector<int>{1});
  EXPECT_TRUE(finishableMoves(g61, PlayState{{1, 0, 0}, 1}).empty());
}

// Small deterministic generator, the same on every platform.
class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : s_(seed) {}
  int below(int n) {
    s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((s_ >> 33) % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t s_;
};

LevelGraph randomFigure(Lcg& rng) {
  const int n = 3 + rng.below(5);
  std::vector<std::pair<int, int>> pairs;
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) pairs.emplace_back(a, b);
  const int m = std::min<int>(static_cast<int>(pairs.size()), 2 + rng.below(9));
  LevelGraph g;
  for (int i = 0; i < n; ++i) g.points.push_back({0, 0});
  for (int i = 0; i < m; ++i) {
    const int j = i + rng.below(static_cast<int>(pairs.size()) - i);
    std::swap(pairs[static_cast<std::size_t>(i)], pairs[static_cast<std::size_t>(j)]);
    auto [a, b] = pairs[static_cast<std::size_t>(i)];
    if (rng.below(2)) std::swap(a, b);
    const int kinds[] = {1, 1, 1, 2, 2, 3, 3, 4};
    g.lines.push_back({a, b, kinds[rng.below(8)]});
  }
  return g;
}

TEST(Solver, AgreesWithExhaustiveSearchOnRandomFigures) {
  Lcg rng(20240611);
  int finishable = 0;
  for (int round = 0; round < 600; ++round) {
    const LevelGraph g = randomFigure(rng);
    BruteForce brute(g);
    const std::vector<int> starts = brute.starts(fullPasses(g));
    ASSERT_EQ(validStarts(g), starts) << "figure " << round;
    for (const int s : starts) {
      const auto stroke = solveFrom(g, s);
      ASSERT_TRUE(stroke && strokeFinishes(g, *stroke)) << "figure " << round << " start " << s;
    }
    if (starts.empty()) continue;
    ++finishable;
    // Walk a random finishing stroke and compare the hint at every step.
    std::vector<int> left = fullPasses(g);
    int at = starts[static_cast<std::size_t>(rng.below(static_cast<int>(starts.size())))];
    ASSERT_TRUE(tracery::finishable(g, PlayState{left, -1})) << "figure " << round;
    while (true) {
      const std::vector<int> moves = finishableMoves(g, PlayState{left, at});
      ASSERT_EQ(moves, brute.moves(left, at)) << "figure " << round << " at " << at;
      ASSERT_EQ(tracery::finishable(g, PlayState{left, at}), brute.finishable(left, at)) << "figure " << round;
      // The dead-end test after any legal move, finishing or not.
      for (int q = 0; q < static_cast<int>(g.points.size()); ++q) {
        std::vector<int> after = left;
        if (testing::applyMove(g, after, at, q) == 0) continue;
        ASSERT_EQ(tracery::finishable(g, PlayState{after, q}), brute.finishable(after, q)) << "figure " << round;
      }
      if (moves.empty()) break;
      const int to = moves[static_cast<std::size_t>(rng.below(static_cast<int>(moves.size())))];
      testing::applyMove(g, left, at, to);
      at = to;
    }
    for (const int k : left) ASSERT_EQ(k, 0) << "figure " << round;
  }
  // The generator must produce enough finishable figures for the walk above to mean much.
  EXPECT_GT(finishable, 100);
}

TEST(Solver, AgreesWithExhaustiveSearchOnSmallCatalogueLevels) {
  int checked = 0;
  for (int number = 1; number <= static_cast<int>(levelData().size()); ++number) {
    const LevelGraph g = catalogueLevel(number);
    if (stepsOf(g) > 18) continue;  // exhaustive search grows too fast beyond this
    BruteForce brute(g);
    EXPECT_EQ(validStarts(g), brute.starts(fullPasses(g))) << "level " << number;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace tracery
