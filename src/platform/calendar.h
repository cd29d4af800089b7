#pragma once
// The player's local calendar date, which the daily figure follows. The system calendar reads
// the clock in the local time zone (natively and in the browser alike); tests fix the date.

namespace tracery::platform {

// A date of the local calendar: year, month 1-12, day 1-31.
struct LocalDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  friend bool operator==(const LocalDate&, const LocalDate&) = default;
};

class Calendar {
 public:
  virtual ~Calendar() = default;
  // Today's date where the player is.
  virtual LocalDate today() = 0;
};

// The clock of the machine, in its local time zone.
class SystemCalendar final : public Calendar {
 public:
  LocalDate today() override;
};

// A date that stays what it is set to: deterministic tests and scripted runs.
class FixedCalendar final : public Calendar {
 public:
  explicit FixedCalendar(LocalDate fixed) : date(fixed) {}
  LocalDate today() override { return date; }
  LocalDate date;
};

}  // namespace tracery::platform
