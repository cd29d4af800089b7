#pragma once
// Calendar dates as days since 1970-01-01 and back (the proleptic Gregorian calendar), in
// integer arithmetic only, for the daily figure, its keys and its label.

#include <optional>
#include <string>
#include <string_view>

namespace tracery {

// A calendar date: year, month 1-12, day 1-31.
struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Days since 1970-01-01 of a date (negative before it).
int daysFromCivil(CivilDate date);
// The date `days` days after 1970-01-01.
CivilDate civilFromDays(int days);
// The weekday of a day: 0 Monday, ..., 6 Sunday.
int weekdayOf(int days);
// Whether the year, month and day name a real date of the years 1 to 9999.
bool isRealDate(CivilDate date);
// A date written YYYY-MM-DD (four, two and two digits); nothing when it is not one.
std::optional<CivilDate> parseIsoDate(std::string_view text);
// YYYY-MM-DD.
std::string isoText(CivilDate date);
// The day and the month's short name: "24 Dec", "1 Jan".
std::string dayAndMonth(CivilDate date);

}  // namespace tracery
