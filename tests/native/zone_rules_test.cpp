#include <gtest/gtest.h>

#include "base/LocalOffset.h"
#include "base/ZoneRules.h"

namespace {

// Zones as Windows describes them (the values its zone list gives).
ZoneYear NoDaylight(int32_t bias) { return {bias, 0, 0, {}, {}}; }
// GMT Standard Time: summer time from the last Sunday of March, 01:00,
// to the last Sunday of October, 02:00 summer time.
const ZoneRules kLondon{0, {{0, 0, -60, {0, 10, 0, 5, 2}, {0, 3, 0, 5, 1}}}};
// AUS Eastern Standard Time: daylight time from the first Sunday of
// October, 02:00, to the first Sunday of April, 03:00 daylight time.
const ZoneRules kSydney{0, {{-600, 0, -60, {0, 4, 0, 1, 3}, {0, 10, 0, 1, 2}}}};
// Eastern Standard Time, whose rules changed in 2007: before, the first
// Sunday of April to the last Sunday of October; since, the second Sunday
// of March to the first Sunday of November, both at 02:00.
const ZoneRules kNewYork{2006,
                         {{300, 0, -60, {0, 10, 0, 5, 2}, {0, 4, 0, 1, 2}},
                          {300, 0, -60, {0, 11, 0, 1, 2}, {0, 3, 0, 2, 2}}}};
const ZoneRules kIndia{0, {NoDaylight(-330)}};
const ZoneRules kNepal{0, {NoDaylight(-345)}};
const ZoneRules kTokyo{0, {NoDaylight(-540)}};
// A zone whose changes are set days of one year, each of the two in the
// year's first months, so that daylight time spans the year's turn.
const ZoneRules kFixedDays{2026, {{0, 0, -60, {2026, 2, 0, 15, 3}, {2026, 3, 0, 22, 2}}}};

struct Moment {
  const char* what;
  const ZoneRules* zone;
  int64_t utc;
  int offsetMinutes;
};

int64_t At(int y, int mo, int d, int h, int mi, int s = 0) { return TicksOfCivil(y, mo, d, h, mi, s); }

const Moment kMoments[] = {
    {"London in winter", &kLondon, At(2026, 1, 15, 12, 0), 0},
    {"London, last second of winter time", &kLondon, At(2026, 3, 29, 0, 59, 59), 0},
    {"London, summer time begins at 01:00 UTC", &kLondon, At(2026, 3, 29, 1, 0), 60},
    {"London, last second of summer time", &kLondon, At(2026, 10, 25, 0, 59, 59), 60},
    {"London, summer time ends at 01:00 UTC", &kLondon, At(2026, 10, 25, 1, 0), 0},
    {"London, October's fifth Sunday is its last", &kLondon, At(2027, 10, 31, 0, 59, 59), 60},
    {"Sydney in its summer, January", &kSydney, At(2026, 1, 10, 0, 0), 660},
    {"Sydney, last second of daylight time", &kSydney, At(2026, 4, 4, 15, 59, 59), 660},
    {"Sydney, daylight time ends", &kSydney, At(2026, 4, 4, 16, 0), 600},
    {"Sydney in its winter", &kSydney, At(2026, 7, 1, 0, 0), 600},
    {"Sydney, last second of standard time", &kSydney, At(2026, 10, 3, 15, 59, 59), 600},
    {"Sydney, daylight time begins", &kSydney, At(2026, 10, 3, 16, 0), 660},
    {"Sydney at New Year, local 2027 already", &kSydney, At(2026, 12, 31, 14, 0), 660},
    {"New York, 2006 rules: April", &kNewYork, At(2006, 4, 2, 6, 59, 59), -300},
    {"New York, 2006 rules: daylight time", &kNewYork, At(2006, 4, 2, 7, 0), -240},
    {"New York, 2006: a March day is standard", &kNewYork, At(2006, 3, 20, 12, 0), -300},
    {"New York, 2026: second Sunday of March", &kNewYork, At(2026, 3, 8, 7, 0), -240},
    {"New York, 2026: before it", &kNewYork, At(2026, 3, 8, 6, 59, 59), -300},
    {"New York, 2026: first Sunday of November", &kNewYork, At(2026, 11, 1, 6, 0), -300},
    {"New York, 2026: before it", &kNewYork, At(2026, 11, 1, 5, 59, 59), -240},
    {"New York, a year before its first takes the first", &kNewYork, At(1990, 7, 1, 0, 0), -240},
    {"India, half an hour", &kIndia, At(2026, 6, 1, 0, 0), 330},
    {"Nepal, three quarters", &kNepal, At(2026, 12, 31, 23, 59, 59), 345},
    {"Tokyo", &kTokyo, At(2026, 12, 15, 3, 0), 540},
    {"set days: daylight time at the year's start", &kFixedDays, At(2026, 1, 1, 0, 0), 60},
    {"set days: standard after 15 February", &kFixedDays, At(2026, 2, 15, 2, 0), 0},
    {"set days: daylight from 22 March", &kFixedDays, At(2026, 3, 22, 2, 0), 60},
};

TEST(ZoneRules, OffsetAtEachMoment) {
  for (const Moment& m : kMoments) {
    EXPECT_EQ(m.zone->OffsetAt(m.utc), m.offsetMinutes * 60 * kTicksPerSecond) << m.what;
  }
}

TEST(ZoneRules, NoRulesIsUtc) { EXPECT_EQ(ZoneRules{}.OffsetAt(At(2026, 6, 1, 0, 0)), 0); }

TEST(ZoneRules, CivilYearRoundTrips) {
  for (const int year : {1601, 1899, 1900, 2000, 2026, 2100}) {
    EXPECT_EQ(CivilYearOf(TicksOfCivil(year, 1, 1)), year);
    EXPECT_EQ(CivilYearOf(TicksOfCivil(year, 12, 31, 23, 59, 59)), year);
  }
}

// The per-minute lookup of the clock sees a change at the whole minute it
// happens, with the zone's rules as its lookup.
TEST(ZoneRules, PerMinuteLookupFollowsAChange) {
  LocalOffset offset;
  const auto lookUp = [](int64_t utc) { return kLondon.OffsetAt(utc); };
  const int64_t before = At(2026, 3, 29, 0, 59, 59);
  EXPECT_EQ(offset.LocalFor(before, lookUp), before);
  const int64_t at = At(2026, 3, 29, 1, 0);
  EXPECT_EQ(offset.LocalFor(at, lookUp), at + 3600 * kTicksPerSecond);
  EXPECT_EQ(offset.Changes(), 1u);
}

}  // namespace
