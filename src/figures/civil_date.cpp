/*
 * Converts dates to a running day count and back, and reads and writes them as text. The
 * conversions do not check their input; parseIsoDate does, returning only dates that isRealDate
 * accepts. No call depends on an earlier one.
 */
#include "figures/civil_date.h"

namespace tracery {

namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// Howard Hinnant's days_from_civil and civil_from_days: eras of 400 years, March-based years.
int daysFromCivil(CivilDate d) {
  const int y = d.year - (d.month <= 2);
  // Division truncates towards zero, so negative years are shifted first: -1 gives era -1 and yoe
  // 399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // With March as month 0 the leap day ends the year; 1 April gives (153 + 2) / 5 = 31.
  const int doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(int days) {
  const int z = days + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  // The corrections remove leap days; without them the era's last day, 146096, would give year 400
  // instead of 399.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int day = doy - (153 * mp + 2) / 5 + 1;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (month <= 2), month, day};
}

int weekdayOf(int days) {
  // 1970-01-01 was a Thursday.
  const int w = (days + 3) % 7;
  // The remainder keeps the sign of days: -4 gives -1, which becomes 6, Sunday.
  return w < 0 ? w + 7 : w;
}

bool isRealDate(CivilDate d) {
  // The month is tested before daysInMonth uses it as a table index.
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= daysInMonth(d.year, d.month);
}

std::optional<CivilDate> parseIsoDate(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  auto number = [&](std::size_t from, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      out = out * 10 + (t[i] - '0');
    }
    return true;
  };
  CivilDate d;
  if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day) || !isRealDate(d)) return std::nullopt;
  return d;
}

std::string isoText(CivilDate d) {
  std::string year = std::to_string(d.year);
  while (year.size() < 4) year = "0" + year;
  return year + "-" + twoDigits(d.month) + "-" + twoDigits(d.day);
}

std::string dayAndMonth(CivilDate d) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A month out of range shows as Jan, keeping the index inside the table.
  const int m = d.month >= 1 && d.month <= 12 ? d.month : 1;
  return std::to_string(d.day) + " " + kMonths[m - 1];
}

}  // namespace tracery
