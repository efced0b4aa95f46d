#include <gtest/gtest.h>

#include "base/LocalOffset.h"

namespace {

constexpr int64_t kMinute = LocalOffset::kTicksPerMinute;
constexpr int64_t kHour = 60 * kMinute;

// A zone at +9:00 that moves to +10:00 at `change` (UTC), counting lookups.
struct Zone {
  int64_t change = 0;
  int lookups = 0;
  int64_t operator()(int64_t utc) {
    ++lookups;
    return utc < change ? 9 * kHour : 10 * kHour;
  }
};

TEST(LocalOffset, LooksTheZoneUpOncePerMinute) {
  LocalOffset offset;
  Zone zone{.change = 1000 * kMinute};
  auto lookUp = [&zone](int64_t utc) { return zone(utc); };
  const int64_t start = 500 * kMinute;
  for (int64_t t = start; t < start + kMinute; t += kMinute / 60)
    EXPECT_EQ(offset.LocalFor(t, lookUp), t + 9 * kHour);
  EXPECT_EQ(zone.lookups, 1);
  offset.LocalFor(start + kMinute, lookUp);
  EXPECT_EQ(zone.lookups, 2);
}

// A daylight-saving change falls on a whole minute: the first reading of
// that minute already has the new offset, the last one before it the old.
TEST(LocalOffset, AnOffsetChangeShowsFromItsFirstSecond) {
  LocalOffset offset;
  Zone zone{.change = 1000 * kMinute};
  auto lookUp = [&zone](int64_t utc) { return zone(utc); };
  const int64_t lastTick = zone.change - 1;
  EXPECT_EQ(offset.LocalFor(lastTick, lookUp), lastTick + 9 * kHour);
  EXPECT_EQ(offset.LocalFor(zone.change, lookUp), zone.change + 10 * kHour);
}

// The system time or zone was changed: the same minute looks up again, and
// a clock set back to an earlier minute looks up too.
TEST(LocalOffset, ATimeChangeLooksUpAgain) {
  LocalOffset offset;
  Zone zone{.change = 1000 * kMinute};
  auto lookUp = [&zone](int64_t utc) { return zone(utc); };
  offset.LocalFor(1000 * kMinute, lookUp);
  offset.Invalidate();
  offset.LocalFor(1000 * kMinute, lookUp);
  EXPECT_EQ(zone.lookups, 2);
  EXPECT_EQ(offset.LocalFor(999 * kMinute, lookUp), 999 * kMinute + 9 * kHour);
  EXPECT_EQ(zone.lookups, 3);
}

}  // namespace
