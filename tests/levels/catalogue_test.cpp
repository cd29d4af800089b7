/*
 * Pins the catalogue of 120 levels from several sides: storage shared with the constant data, a
 * hash over the whole content, some records written out by hand, and checks of rules, statistics
 * and the spread of line kinds. Whole-catalogue checks go through levelData(), while those on
 * single levels use the level() helper and then compare raw tables or count over the graph. The
 * hash can only tell that something changed; the narrower tests help to show where.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>

#include "levels/level_data.h"
#include "levels/level_graph.h"
#include "levels/level_rules.h"
#include "levels/level_solver.h"
#include "levels/level_stats.h"
#include "levels/variables.h"

namespace tracery {
namespace {

using Table = std::vector<std::vector<float>>;

// Copies the entries into vectors that own their floats. These compare and sort by value, so they
// work in EXPECT_EQ and as map keys.
Table tableOf(const LevelTable& t) {
  Table out;
  for (const LevelEntry& e : t) out.emplace_back(e.begin(), e.end());
  return out;
}

// Levels are numbered from 1 but stored from 0: level(19) reads arrLevels[18].
const LevelRecord& level(int number) { return Variables::Instance().arrLevels.at(static_cast<std::size_t>(number - 1)); }

TEST(Catalogue, BuiltOnceAsViewsOfTheConstantData) {
  Variables& first = Variables::Instance();
  EXPECT_EQ(&first, &Variables::Instance());
  // Both sizes are asserted, not just expected, because the loop below indexes both lists up to
  // 119.
  ASSERT_EQ(first.arrLevels.size(), 120u);
  ASSERT_EQ(levelData().size(), 120u);
  for (std::size_t i = 0; i < 120; ++i) {
    // The records read the expanded tables in place: same storage, nothing copied.
    EXPECT_EQ(first.arrLevels[i].points().data(), levelData()[i].points().data());
    // The check above compares the address of the list of entries, this one the address of the
    // first line's own floats, so both layers have to be shared.
    EXPECT_EQ(first.arrLevels[i].lines()[0].data(), levelData()[i].lines()[0].data());
  }
}

// FNV-1a over every count, every entry's length and every float's bits, in catalogue order.
std::uint64_t fingerprint(std::span<const LevelRecord> levels) {
  std::uint64_t h = 14695981039346656037ull;
  // Feeds a value in lowest byte first by shifting, so the hash doesn't depend on the byte order
  // of the machine. FNV-1a needs the xor before the multiplication.
  const auto mix = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i, v >>= 8) h = (h ^ (v & 0xffu)) * 1099511628211ull;
  };
  mix(static_cast<std::uint32_t>(levels.size()));
  for (const LevelRecord& r : levels) {
    for (const LevelTable& t : r.tables) {
      // Lengths go in as well as values; otherwise {0, 1}, {2, 0} and {0, 1, 2}, {0} would feed in
      // the same numbers and hash alike.
      mix(static_cast<std::uint32_t>(t.size()));
      for (const LevelEntry& e : t) {
        mix(static_cast<std::uint32_t>(e.size()));
        // Hashes the bits, not the value, so even 0.0 and -0.0, which compare equal, give
        // different results.
        for (float f : e) mix(std::bit_cast<std::uint32_t>(f));
      }
    }
  }
  return h;
}

TEST(Catalogue, RecordsAreTheShippedOnesBitForBit) {
  // Taken from the catalogue as it shipped when it was compiled in as float tables; every
  // number, length and order of the expanded table must match it.
  EXPECT_EQ(fingerprint(levelData()), 0x28c4496670de9beeull);
}

TEST(Catalogue, EntriesReadAsTheBoardReadsThem) {
  // A two-value entry is a plain line; the third value is the kind; a one-way line keeps a -> b.
  const LevelGraph first = toGraph(level(1));
  EXPECT_EQ(level(1).lines()[0].size(), 2u);
  EXPECT_EQ(first.lines[0].kind, 1);
  const GraphLine g19 = toGraph(level(19)).lines[0];
  EXPECT_EQ(std::tuple(g19.a, g19.b, g19.kind), std::tuple(0, 1, 2));
  const GraphLine g41 = toGraph(level(41)).lines[0];
  // The first line of level 41 is stored as 1 to 0. Sorting its ends would turn the one-way line
  // round.
  EXPECT_EQ(std::tuple(g41.a, g41.b, g41.kind), std::tuple(1, 0, 3));
  EXPECT_FALSE(isTwoWay(g41.kind));
}

TEST(Catalogue, GivenRecordsAreExact) {
  // Keyed by level number, each with its points and then its lines. Entry lengths count too: {0,
  // 1, 1} describes the same plain line as {0, 1} but would not match it.
  const std::map<int, std::pair<Table, Table>> written = {
      {1, {{{80, 600}, {240, 160}, {400, 600}}, {{0, 1}, {1, 2}, {2, 0}}}},
      {2, {{{80, 600}, {80, 160}, {400, 160}, {400, 600}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}}}},
      {3, {{{120, 560}, {60, 320}, {240, 160}, {430, 320}, {360, 560}}, {{0, 2}, {2, 4}, {4, 1}, {1, 3}, {3, 0}}}},
      {19,
       {{{80, 640}, {120, 160}, {360, 160}, {400, 640}, {240, 360}},
        {{0, 1, 2}, {1, 2}, {2, 3, 2}, {3, 0}, {2, 4}, {1, 4}}}},
      {41, {{{80, 200}, {80, 640}, {400, 640}, {400, 200}}, {{1, 0, 3}, {1, 2}, {2, 3}, {3, 0}, {0, 2, 3}}}},
      {61, {{{80, 200}, {240, 600}, {400, 200}}, {{0, 1, 4}, {1, 2}, {2, 0, 3}}}},
  };
  for (const auto& [number, tables] : written) {
    EXPECT_EQ(tableOf(level(number).points()), tables.first) << "level " << number;
    EXPECT_EQ(tableOf(level(number).lines()), tables.second) << "level " << number;
  }
  // Level 108 against the check's own copy, and by its figures.
  const auto given = givenRecords();
  ASSERT_EQ(given.size(), 7u);
  for (const GivenRecord& g : given) {
    EXPECT_EQ(tableOf(level(g.level).points()), tableOf(g.record.points())) << "level " << g.level;
    EXPECT_EQ(tableOf(level(g.level).lines()), tableOf(g.record.lines())) << "level " << g.level;
  }
  const LevelRecord& big = level(108);
  ASSERT_EQ(big.points().size(), 30u);
  ASSERT_EQ(big.lines().size(), 40u);
  EXPECT_EQ(tableOf(big.points())[4], (std::vector<float>{170, 400}));
  EXPECT_EQ(tableOf(big.lines()).front(), (std::vector<float>{27, 0, 4}));
  EXPECT_EQ(tableOf(big.lines())[16], (std::vector<float>{13, 14, 3}));
  EXPECT_EQ(tableOf(big.lines()).back(), (std::vector<float>{21, 18}));
  int steps = 0;
  for (const GraphLine& l : toGraph(big).lines) steps += passesNeeded(l.kind);
  // With 40 lines, 48 passes means eight on top of one for each line.
  EXPECT_EQ(steps, 48);
}

TEST(Catalogue, EveryRecordObeysTheRules) {
  // An empty result passes. Each violation is added as its own failure, so one run lists them all.
  for (const RuleViolation& v : checkCatalogue(levelData())) ADD_FAILURE() << v.message;
}

TEST(Catalogue, StatsReproduceThePageTable) {
  for (const std::string& d : compareStats(computeStats(levelData()), expectedStats())) ADD_FAILURE() << d;
}

// Slot 0 stays zero so that the index is the kind itself. The range check keeps an unknown kind
// from writing outside the five slots.
std::array<int, 5> kindCounts(int number) {
  std::array<int, 5> c{};
  for (const GraphLine& l : toGraph(level(number)).lines) {
    if (l.kind >= 1 && l.kind <= 4) ++c[static_cast<std::size_t>(l.kind)];
  }
  return c;
}

TEST(Catalogue, NewKindsArriveAsDesigned) {
  // This loop and the next leave out levels 19 and 20: level 19 has its own checks further down,
  // and neither loop constrains level 20.
  for (int n = 1; n <= 18; ++n) EXPECT_EQ(kindCounts(n)[2] + kindCounts(n)[3] + kindCounts(n)[4], 0) << n;
  for (int n = 21; n <= 120; ++n) EXPECT_GT(kindCounts(n)[2] + kindCounts(n)[3] + kindCounts(n)[4], 0) << n;
  // Pages hold 20 levels and count from 0, so page 1 is levels 21 to 40. Each of these three pages
  // must use its own kind in every level; other kinds may appear beside it.
  for (int n = 21; n <= 40; ++n) EXPECT_GT(kindCounts(n)[2], 0) << "page 1, level " << n;
  for (int n = 41; n <= 60; ++n) EXPECT_GT(kindCounts(n)[3], 0) << "page 2, level " << n;
  for (int n = 61; n <= 80; ++n) EXPECT_GT(kindCounts(n)[4], 0) << "page 3, level " << n;
  EXPECT_EQ(level(19).points().size(), 5u);
  EXPECT_EQ(kindCounts(19)[2], 2);
  EXPECT_EQ(level(41).points().size(), 4u);
  EXPECT_EQ(kindCounts(41)[3], 2);
  EXPECT_EQ(level(61).points().size(), 3u);
  EXPECT_EQ(kindCounts(61)[4], 1);
  EXPECT_EQ(kindCounts(81), (std::array<int, 5>{0, 0, 17, 0, 2}));
  const auto k84 = kindCounts(84);
  // With kinds 1, 3 and 4 at zero, level 84 is made of kind 2 alone.
  EXPECT_EQ(k84[1] + k84[3] + k84[4], 0);
  EXPECT_GT(k84[2], 0);
  EXPECT_EQ(level(120).points().size(), 11u);
  EXPECT_EQ(kindCounts(120), (std::array<int, 5>{0, 17, 0, 3, 2}));
  // Compares the whole list, so a second possible start would fail as well as a wrong one.
  EXPECT_EQ(validStarts(toGraph(level(120))), std::vector<int>{3});
}

TEST(Catalogue, OnlyLevelsThreeAndThirtyOneSharePoints) {
  std::map<Table, std::vector<int>> byPoints;
  // The key keeps the order of the points, so two levels share a key only if they list the same
  // points in the same order. Numbers are added in rising order, which fixes the expected {3, 31}.
  for (int n = 1; n <= 120; ++n) byPoints[tableOf(level(n).points())].push_back(n);
  for (const auto& [points, levels] : byPoints) {
    if (levels.size() > 1) {
      EXPECT_EQ(levels, (std::vector<int>{3, 31}));
    }
  }
  // The loop above would also pass if no levels shared points, so the pair is checked directly
  // here. Level 31 must then differ by having more lines, four of them of kind 2.
  EXPECT_EQ(tableOf(level(31).points()), tableOf(level(3).points()));
  EXPECT_GT(level(31).lines().size(), level(3).lines().size());
  EXPECT_EQ(kindCounts(31)[2], 4);
}

}  // namespace
}  // namespace tracery
