/*
 * Checks that level graphs survive packing into planes and expanding again without a changed bit,
 * and that both ends refuse bad input. The round trip goes through packCatalogue, view, wellFormed
 * and ExpandedCatalogue, then compares each record with an OwnedRecord built straight from the
 * same graph. Two tests feed the packer and the plane check one defect at a time. The last repacks
 * the levels in use and compares the result with the compiled planes.
 */
#include "levels/packed_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "levels/level_data.h"
#include "levels/owned_record.h"

namespace tracery {
namespace {

// Every float of two records, bit for bit, with every entry's length.
void expectSameBits(const LevelRecord& got, const LevelRecord& want, const std::string& what) {
  // Sizes are asserted before anything is read, because the loops index `got` by the sizes of
  // `want`. A failed ASSERT leaves this function only; the calling test goes on with its next
  // level.
  for (std::size_t t = 0; t < 2; ++t) {
    ASSERT_EQ(got[t].size(), want[t].size()) << what << " table " << t;
    for (std::size_t e = 0; e < want[t].size(); ++e) {
      ASSERT_EQ(got[t][e].size(), want[t][e].size()) << what << " table " << t << " entry " << e;
      for (std::size_t k = 0; k < want[t][e].size(); ++k) {
        // Comparing bits tells -0.0f from 0, which == would call equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got[t][e][k]), std::bit_cast<std::uint32_t>(want[t][e][k]))
            << what << " table " << t << " entry " << e << " value " << k;
      }
    }
  }
}

LevelGraph withPoints(std::vector<GraphPoint> points, std::vector<GraphLine> lines) {
  LevelGraph g;
  g.points = std::move(points);
  g.lines = std::move(lines);
  return g;
}

TEST(PackedCatalogue, ExpandsWhatItPacked) {
  // Off-grid, negative and just-too-large coordinates go through the exact values (1275 is grid
  // step 255, the escape byte itself); ys that fall and rise across the wrap of their steps;
  // lines run backwards, skip about, take every kind; a level may be empty or hold the most
  // points the form allows.
  LevelGraph wide;
  for (int i = 0; i < PackedCatalogue::kMaxPoints; ++i) wide.points.push_back({static_cast<float>(5 * i), 640});
  wide.lines = {{31, 0, 1}, {0, 31, 4}, {30, 1, 3}, {1, 30, 2}};
  const std::vector<LevelGraph> levels = {
      withPoints({{40, 233}, {-5, 0}, {1270, 1275}, {0, 32767}}, {{0, 1}, {3, 0, 2}, {1, 3, 3}, {2, 1, 4}, {0, 2}}),
      LevelGraph{},
      wide,
      withPoints({{-32768, 7}}, {}),
      withPoints({{0, 1270}, {5, 0}, {10, 600}, {15, 600}, {20, 5}, {25, 1270}}, {{2, 0}, {4, 1, 2}, {1, 4, 3}, {3, 2, 4}}),
  };
  const auto packed = packCatalogue(levels);
  ASSERT_TRUE(packed);
  // Exact values follow the points in order, x before y: 233 is no multiple of 5, so it comes
  // first as the y of point 0, then -5 as the x of point 1. 1270 is step 254 and still fits the
  // grid, so it is absent.
  EXPECT_EQ(packed->exact, (std::vector<std::int16_t>{233, -5, 1275, 32767, -32768, 7}));
  const PackedCatalogue view = packed->view();
  ASSERT_TRUE(view.wellFormed());
  const ExpandedCatalogue expanded(view);
  ASSERT_EQ(expanded.records().size(), levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // `want` has to outlive the comparison, since its record only views the numbers it owns.
    const OwnedRecord want(levels[i]);
    expectSameBits(expanded.records()[i], want.record(), "level " + std::to_string(i));
  }
}

TEST(PackedCatalogue, RefusesWhatItCannotExpandExactly) {
  LevelGraph tooMany;
  tooMany.points.resize(PackedCatalogue::kMaxPoints + 1);
  LevelGraph tooManyLines = withPoints({{0, 0}, {5, 0}}, {});
  tooManyLines.lines.assign(256, GraphLine{0, 1, 1});
  // Each level is packed alone, so a refusal cannot come from a neighbour. -0.0f equals 0 but has
  // other bits, which a grid step of 0 would lose; 32768 is one above the largest signed 16-bit
  // value.
  const std::pair<const char*, LevelGraph> cases[] = {
      {"a fraction", withPoints({{40.5f, 0}}, {})},
      {"negative zero", withPoints({{0, -0.0f}}, {})},
      {"beyond 16 bits", withPoints({{32768, 0}}, {})},
      {"not a number", withPoints({{std::nanf(""), 0}}, {})},
      {"infinite", withPoints({{0, std::numeric_limits<float>::infinity()}}, {})},
      {"33 points", tooMany},
      {"256 lines", tooManyLines},
      {"kind 0", withPoints({{0, 0}, {5, 0}}, {{0, 1, 0}})},
      {"kind 5", withPoints({{0, 0}, {5, 0}}, {{0, 1, 5}})},
      {"a point past the level", withPoints({{0, 0}, {5, 0}}, {{0, 2, 1}})},
      {"a negative point", withPoints({{0, 0}, {5, 0}}, {{-1, 1, 1}})},
  };
  for (const auto& [what, level] : cases) {
    EXPECT_FALSE(packCatalogue(std::vector<LevelGraph>{level})) << what;
  }
}

TEST(PackedCatalogue, WellFormedOnlyWhenThePlanesAgree) {
  // Only y = 233 is off the grid here, so the planes hold one escape and one exact value.
  const auto good = packCatalogue(std::vector<LevelGraph>{
      withPoints({{40, 233}, {80, 120}, {120, 160}}, {{0, 1}, {1, 2, 2}, {2, 0, 3}})});
  ASSERT_TRUE(good);
  // The undamaged planes must pass first, or the refusals below would prove nothing.
  ASSERT_TRUE(good->view().wellFormed());
  // With three points the valid indices are 0 to 2, so 3 is the first bad one. Setting xs[1] to
  // the escape asks for two exact values where one is stored.
  const std::pair<const char*, std::function<void(PackedPlanes&)>> breaks[] = {
      {"odd counts", [](PackedPlanes& p) { p.counts.push_back(0); }},
      {"a point short in ys", [](PackedPlanes& p) { p.ys.pop_back(); }},
      {"a point over in xs", [](PackedPlanes& p) { p.xs.push_back(0); }},
      {"an exact value too many", [](PackedPlanes& p) { p.exact.push_back(0); }},
      {"an escape with no exact value", [](PackedPlanes& p) { p.xs[1] = PackedCatalogue::kExactCoordinate; }},
      {"a line short in ends", [](PackedPlanes& p) { p.lineEnds.pop_back(); }},
      {"a line start past the level", [](PackedPlanes& p) { p.lineStarts[1] = 3; }},
      {"a line end past the level", [](PackedPlanes& p) { p.lineEnds[0] = 3; }},
      {"too many points", [](PackedPlanes& p) { p.counts[0] = PackedCatalogue::kMaxPoints + 1; }},
  };
  for (const auto& [what, breakIt] : breaks) {
    // A fresh copy for each case keeps one defect from hiding the next.
    PackedPlanes planes = *good;
    breakIt(planes);
    EXPECT_FALSE(planes.view().wellFormed()) << what;
  }
}

TEST(PackedCatalogue, TheCatalogueRepacksToItsCompiledPlanes) {
  // The packer the level generator writes with and the compiled-in planes agree.
  std::vector<LevelGraph> graphs;
  for (const LevelRecord& r : levelData()) graphs.push_back(toGraph(r));
  const auto packed = packCatalogue(graphs);
  ASSERT_TRUE(packed);
  const PackedCatalogue compiled = packedLevelData();
  // The four-iterator form of std::equal also fails on different lengths, so a plane that is
  // merely a prefix of the other does not pass.
  const auto same = [](auto a, auto b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); };
  EXPECT_TRUE(same(std::span(packed->counts), compiled.counts));
  EXPECT_TRUE(same(std::span(packed->xs), compiled.xs));
  EXPECT_TRUE(same(std::span(packed->ys), compiled.ys));
  EXPECT_TRUE(same(std::span(packed->exact), compiled.exact));
  EXPECT_TRUE(same(std::span(packed->lineStarts), compiled.lineStarts));
  EXPECT_TRUE(same(std::span(packed->lineEnds), compiled.lineEnds));
  // Expanded once: later calls view the same storage.
  EXPECT_EQ(levelData().data(), levelData().data());
}

}  // namespace
}  // namespace tracery
