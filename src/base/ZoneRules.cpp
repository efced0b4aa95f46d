#include "base/ZoneRules.h"

#include <algorithm>

namespace {

constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr int64_t kEpochDays = DaysFromCivil(1601, 1, 1);

int64_t DayIndex(int year, int month, int day) { return DaysFromCivil(year, month, day) - kEpochDays; }

int DaysInMonth(int year, int month) {
  const int next = month == 12 ? 1 : month + 1;
  return static_cast<int>(DaysFromCivil(month == 12 ? year + 1 : year, next, 1) -
                          DaysFromCivil(year, month, 1));
}

// The local moment of a change in `year`.
int64_t LocalTicksOf(const ZoneChange& change, int year) {
  int64_t day;
  if (change.year != 0) {
    day = DayIndex(year, change.month, change.day);
  } else {
    const int64_t first = DayIndex(year, change.month, 1);
    // 1601-01-01 was a Monday.
    const int firstWeekday = static_cast<int>((first + 1) % 7);
    int dayOfMonth = 1 + (change.dayOfWeek - firstWeekday + 7) % 7 + 7 * (change.day - 1);
    // Week 5 is the last such weekday, which may be the fourth.
    while (dayOfMonth > DaysInMonth(year, change.month)) dayOfMonth -= 7;
    day = first + dayOfMonth - 1;
  }
  return day * kTicksPerDay +
         ((change.hour * 60 + change.minute) * 60 + change.second) * kTicksPerSecond +
         change.milliseconds * int64_t{10'000};
}

}  // namespace

int64_t TicksOfCivil(int year, int month, int day, int hour, int minute, int second) {
  return DayIndex(year, month, day) * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond;
}

int CivilYearOf(int64_t ticks) {
  const int64_t days = ticks / kTicksPerDay + kEpochDays;
  // Days since 1970 to a year (Hinnant's civil_from_days, year only).
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  return static_cast<int>(yoe + era * 400 + (mp >= 10 ? 1 : 0));
}

const ZoneYear& ZoneRules::ForYear(int year) const {
  static const ZoneYear kUtc;
  if (years.empty()) return kUtc;
  const int index = std::clamp(year - firstYear, 0, static_cast<int>(years.size()) - 1);
  return years[static_cast<size_t>(index)];
}

int64_t ZoneRules::OffsetAt(int64_t utc) const {
  // The rules of a year hold through the local year: the year is read
  // from the standard time.
  const ZoneYear& guess = ForYear(CivilYearOf(utc));
  const int year = CivilYearOf(utc - (guess.bias + guess.standardBias) * kTicksPerMinute);
  const ZoneYear& rules = ForYear(year);
  const int64_t standard = -(rules.bias + rules.standardBias) * kTicksPerMinute;
  if (rules.standardDate.month == 0 || rules.daylightDate.month == 0) return standard;
  const int64_t daylight = -(rules.bias + rules.daylightBias) * kTicksPerMinute;
  const int64_t begins = LocalTicksOf(rules.daylightDate, year) - standard;
  const int64_t ends = LocalTicksOf(rules.standardDate, year) - daylight;
  // A zone of the south has its daylight time across the turn of the year.
  const bool inDaylight = begins < ends ? (utc >= begins && utc < ends) : (utc >= begins || utc < ends);
  return inDaylight ? daylight : standard;
}
