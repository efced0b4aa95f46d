#pragma once
#include <cstdint>
#include <vector>

// The rules of a time zone as Windows keeps them, in plain values, so that
// the conversion runs the same in the program and in native tests. Times
// are in 100-nanosecond units since 1601-01-01 (the system's file time).

// The moment of a daylight-saving change, laid out as the system gives it:
// with `year` 0 it falls on the `day`-th `dayOfWeek` (0 Sunday) of `month`,
// 5 meaning the last one; with a year, on that `day` of `month`. The time
// is local: daylight time for the change to standard time, standard time
// for the change to daylight time.
struct ZoneChange {
  uint16_t year = 0;
  uint16_t month = 0;  // 0: no change
  uint16_t dayOfWeek = 0;
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;
};

// One year's rules. Biases are minutes that give UTC from local time:
// UTC = local + bias + standardBias (or + daylightBias in daylight time).
struct ZoneYear {
  int32_t bias = 0;
  int32_t standardBias = 0;
  int32_t daylightBias = 0;
  ZoneChange standardDate;  // daylight time ends
  ZoneChange daylightDate;  // daylight time begins
};

// A zone's rules over the years: years[i] rules the year firstYear + i; a
// year before the first takes the first year's rules, one after the last
// the last year's, as the system does.
struct ZoneRules {
  int firstYear = 0;
  std::vector<ZoneYear> years;

  const ZoneYear& ForYear(int year) const;
  // Local time minus UTC at the moment `utc`, in 100-nanosecond units.
  int64_t OffsetAt(int64_t utc) const;
};

inline constexpr int64_t kTicksPerSecond = 10'000'000;

// The file time of a UTC (or local) calendar moment, and back to its year.
int64_t TicksOfCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
int CivilYearOf(int64_t ticks);
