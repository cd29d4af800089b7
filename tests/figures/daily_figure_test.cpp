/*
 * Checks the figures generated from day numbers in two ways. One test walks through consecutive
 * days, holds each figure to its weekday's plan and to the rules for a playable, readable figure,
 * and sums the steps per weekday to compare difficulty. The other reads dates with their share
 * codes from a text table and expects the figure generated for each date to encode to the same
 * code.
 */
#include "figures/daily_figure.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

#include "figures/civil_date.h"
#include "figures/share_code.h"
#include "figures/sketch.h"

namespace tracery {
namespace {

TEST(DailyFigure, EveryDayFollowsItsWeekdaysPlanAndObeysTheRules) {
  std::array<double, 7> steps{};
  const int first = daysFromCivil({2026, 1, 5});  // a Monday
  // Whole weeks give each weekday 52 figures, so the plain sums in steps can be compared without
  // averaging.
  for (int day = first; day < first + 7 * 52; ++day) {
    const DesignLevel level = dailyFigure(day);
    const DailyPlan& plan = dailyPlan(weekdayOf(day));
    const std::string date = isoText(civilFromDays(day));
    const int n = static_cast<int>(level.points.size()), m = static_cast<int>(level.lines.size());
    EXPECT_TRUE(n >= plan.minPoints && n <= plan.maxPoints && m >= plan.minLines && m <= plan.maxLines) << date;
    // Five slots let line kinds 1 to 4 serve directly as indexes.
    std::array<int, 5> kinds{};
    for (const DesignLine& l : level.lines) ++kinds[static_cast<std::size_t>(l.kind)];
    EXPECT_EQ(kinds[2], plan.k2) << date;
    EXPECT_EQ(kinds[3], plan.k3) << date;
    EXPECT_EQ(kinds[4], plan.k4) << date;
    EXPECT_TRUE(ruleProblems(level, 1).empty()) << date;  // rule 7: it can be finished
    EXPECT_TRUE(arrowsRead(level)) << date;
    EXPECT_EQ(figureFlaw(figureOf(level)), "") << date;  // it reads: spacing, angles, crossings
    steps[static_cast<std::size_t>(weekdayOf(day))] += stepsOf(level);
  }
  // The week grows harder from Monday to Sunday.
  for (std::size_t w = 0; w + 1 < 7; ++w) EXPECT_LT(steps[w], steps[w + 1]) << "weekday " << w;
}

TEST(DailyFigure, ADateAlwaysGivesTheSameFigure) {
  // The codes the browser build must give too (its Chromium test reads the same table).
  std::ifstream table(TRACERY_SOURCE_DIR "/tests/figures/daily_codes.txt");
  ASSERT_TRUE(table) << "no table of daily codes";
  std::string line;
  int dates = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string date, code;
    words >> date >> code;
    const std::optional<CivilDate> d = parseIsoDate(date);
    ASSERT_TRUE(d) << line;
    EXPECT_EQ(encodeFigure(dailyFigure(daysFromCivil(*d))), code) << date;
    ++dates;
  }
  // Without this floor, a table holding only comments would pass with nothing compared.
  EXPECT_GE(dates, 7);
}

}  // namespace
}  // namespace tracery
