#pragma once
// The daily figure: a level made from a date alone, the same on every machine and in both
// builds. Its size and kinds follow the weekday, from about the catalogue's first page on
// Mondays to about its last on Sundays; every daily figure obeys the catalogue's seven rules
// (it can be finished) and its arrows read.

#include <array>

#include "figures/design_level.h"

namespace tracery {

// What the figures of one weekday are made to.
struct DailyPlan {
  int minPoints, maxPoints;
  int minLines, maxLines;
  int k2, k3, k4;                  // lines of the double, one-way and one-way double kinds
  std::array<StartClass, 2> starts;  // the start classes it may have (the same twice for one)
};

// The plan of a weekday (0 Monday, ..., 6 Sunday).
const DailyPlan& dailyPlan(int weekday);

// The figure of day `day` (days since 1970-01-01 of the player's local date).
DesignLevel dailyFigure(int day);

}  // namespace tracery
