/*
 * Checks the conversions between calendar dates, day counts from 1970-01-01 and weekdays, and the
 * reading and writing of dates as text, using tables of known values and a sweep that converts day
 * counts to dates and back.
 */
#include "figures/civil_date.h"

#include <gtest/gtest.h>

namespace tracery {
namespace {

TEST(CivilDate, DaysAndWeekdays) {
  const struct {
    CivilDate date;
    int days;
    int weekday;  // 0 Monday
  } cases[] = {
      {{1970, 1, 1}, 0, 3},       {{1969, 12, 31}, -1, 2},   {{2000, 2, 29}, 11016, 1},
      {{2025, 12, 22}, 20444, 0}, {{2025, 12, 28}, 20450, 6}, {{2038, 1, 19}, 24855, 1},
      {{1, 1, 1}, -719162, 0},    {{9999, 12, 31}, 2932896, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(daysFromCivil(c.date), c.days) << isoText(c.date);
    EXPECT_EQ(civilFromDays(c.days), c.date) << c.days;
    EXPECT_EQ(weekdayOf(c.days), c.weekday) << isoText(c.date);
  }
  // The sweep runs from late 1967 past 2100, so it covers negative counts and a century year that
  // has no 29 February.
  for (int d = -800; d < 80000; d += 7) EXPECT_EQ(daysFromCivil(civilFromDays(d)), d);
}

TEST(CivilDate, ReadsOnlyRealDatesWrittenInFull) {
  EXPECT_EQ(parseIsoDate("2024-02-29"), (CivilDate{2024, 2, 29}));
  EXPECT_EQ(parseIsoDate("0001-01-01"), (CivilDate{1, 1, 1}));
  // 1900 divides by 100 but not by 400, so it has no leap day.
  for (const char* bad : {"2025-02-29", "1900-02-29", "2025-13-01", "2025-00-10", "2025-04-31", "2025-2-01", "20251224",
                          "2025-12-24x", "2025/12/24", "0000-01-01", "+025-12-24", ""}) {
    EXPECT_FALSE(parseIsoDate(bad)) << bad;
  }
  EXPECT_EQ(isoText({987, 3, 4}), "0987-03-04");
  EXPECT_EQ(dayAndMonth({2025, 12, 24}), "24 Dec");
  EXPECT_EQ(dayAndMonth({2026, 1, 1}), "1 Jan");
}

}  // namespace
}  // namespace tracery
