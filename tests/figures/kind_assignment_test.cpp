#include "figures/kind_assignment.h"

#include <gtest/gtest.h>

#include <array>

namespace tracery {
namespace {

// An envelope: a box with both diagonals and a roof, 9 lines.
Figure envelope() {
  Sketch s;
  s.path({{80, 640}, {80, 320}, {400, 320}, {400, 640}}, true);
  s.line(80, 320, 400, 640);
  s.line(400, 320, 80, 640);
  s.path({{80, 320}, {240, 160}, {400, 320}});
  return s.build("envelope");
}

std::array<int, 5> kinds(const DesignLevel& level) {
  std::array<int, 5> k{};
  for (const DesignLine& l : level.lines) ++k[static_cast<std::size_t>(l.kind)];
  return k;
}

TEST(KindAssignment, MeetsTheTargetWithReadableArrows) {
  const Figure f = envelope();
  ASSERT_EQ(figureFlaw(f), "");
  const KindTarget targets[] = {
      {1, 0, 0, StartClass::two, -1, true},
      {0, 2, 0, StartClass::two, -1, true},
      {1, 1, 1, StartClass::one, -1, true},
      {2, 1, 0, StartClass::two, -1, true},
  };
  for (const KindTarget& t : targets) {
    DesignRandom random(7);
    const std::optional<DesignLevel> level = assignKinds(f, t, random, 300);
    ASSERT_TRUE(level) << t.k2 << t.k3 << t.k4;
    EXPECT_EQ(kinds(*level), (std::array<int, 5>{0, static_cast<int>(f.lines.size()) - t.k2 - t.k3 - t.k4, t.k2, t.k3, t.k4}));
    EXPECT_EQ(startClassOf(*level), t.starts);
    EXPECT_TRUE(ruleProblems(*level, 1).empty());
    // Neither diagonal carries an arrow: their midpoints are where they cross.
    EXPECT_TRUE(arrowsRead(*level));
  }
}

TEST(KindAssignment, ASeedGivesOneDesign) {
  const KindTarget t{2, 1, 1, StartClass::two, -1, true};
  DesignRandom a(11), b(11);
  const auto first = assignKinds(envelope(), t, a, 300);
  const auto second = assignKinds(envelope(), t, b, 300);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(sameDesign(*first, *second));
  // The clearing half alone gives the same design, whatever the target says of its arrows.
  KindTarget unset = t;
  unset.clearArrows = false;
  DesignRandom c(11);
  const auto clearing = assignClearKinds(envelope(), unset, c, 300);
  ASSERT_TRUE(clearing);
  EXPECT_TRUE(sameDesign(*first, *clearing));
}

TEST(KindAssignment, ImpossibleTargetsGiveNothing) {
  DesignRandom random(3);
  // A single start needs a one-way line; more kinds than lines cannot be.
  EXPECT_FALSE(assignKinds(envelope(), {2, 0, 0, StartClass::one, -1, false}, random, 50));
  EXPECT_FALSE(assignKinds(envelope(), {6, 4, 0, StartClass::two, -1, false}, random, 50));
}

}  // namespace
}  // namespace tracery
