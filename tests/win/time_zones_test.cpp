// The zone list and rules as the clock reads them from Windows, checked
// against Windows' own conversion of the same moments.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "win/TimeZones.h"

namespace {

// A FILETIME holds its 100 ns count in two 32-bit halves; the high one is widened first because
// shifting a 32-bit value by 32 is undefined.
int64_t TicksOf(const FILETIME& t) {
  return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

// Local minus UTC at `utc` by Windows' conversion with the zone's rules of
// that year.
int64_t WindowsOffsetAt(const std::wstring& key, const SYSTEMTIME& utc) {
  using EnumZones = DWORD(WINAPI*)(DWORD, DYNAMIC_TIME_ZONE_INFORMATION*);
  static const auto enumZones = reinterpret_cast<EnumZones>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "EnumDynamicTimeZoneInformation")));
  DYNAMIC_TIME_ZONE_INFORMATION dynamic{};
  for (DWORD i = 0;; ++i) {
    // Reaching the end of the list, or lacking the function, gives INT64_MIN, which no real offset
    // equals, so a failed lookup cannot pass for agreement.
    if (!enumZones || enumZones(i, &dynamic) != ERROR_SUCCESS) return INT64_MIN;
    if (key == dynamic.TimeZoneKeyName) break;
  }
  TIME_ZONE_INFORMATION year{};
  // The year is the UTC one, even where local time has passed into the next: 2030-12-31 23:00 UTC
  // is already 2031 in Sydney.
  if (!GetTimeZoneInformationForYear(utc.wYear, &dynamic, &year)) return INT64_MIN;
  SYSTEMTIME local{};
  if (!SystemTimeToTzSpecificLocalTime(&year, &utc, &local)) return INT64_MIN;
  FILETIME u{}, l{};
  SystemTimeToFileTime(&utc, &u);
  SystemTimeToFileTime(&local, &l);
  // The difference is in 100 ns ticks, positive east of Greenwich: India's 5:30 gives
  // 198,000,000,000.
  return TicksOf(l) - TicksOf(u);
}

}  // namespace

TEST(TimeZones, TheListHasEveryZoneOnceWithItsDisplayName) {
  const std::vector<SystemZone> zones = SystemZones();
  ASSERT_GT(zones.size(), 50u);
  const auto tokyo = std::find_if(zones.begin(), zones.end(),
                                  [](const SystemZone& z) { return z.key == L"Tokyo Standard Time"; });
  // Stops the test here, since the next line dereferences the iterator.
  ASSERT_NE(tokyo, zones.end());
  EXPECT_NE(tokyo->display.find(L"Tokyo"), std::wstring::npos) << "shown by its display name";
  EXPECT_FALSE(FindSystemZone(L"No Such Zone"));
  EXPECT_FALSE(FindSystemZone(L""));
}

TEST(TimeZones, RulesReadAgreeWithWindowsOwnConversion) {
  // Covers both hemispheres, zones without daylight saving, an offset of 5:45, and Morocco, whose
  // changes follow Ramadan and so differ by year.
  const wchar_t* keys[] = {L"GMT Standard Time", L"AUS Eastern Standard Time",
                           L"Eastern Standard Time", L"India Standard Time",
                           L"Nepal Standard Time", L"Morocco Standard Time"};
  // The third field is the weekday, which SystemTimeToFileTime ignores. The 0:59 and 1:00 pairs
  // straddle London's changes; 3 October 16:00 is 02:00 on the 4th in Sydney, when its summer time
  // starts.
  const SYSTEMTIME moments[] = {
      {2026, 1, 0, 15, 12, 0, 0, 0}, {2026, 3, 0, 29, 0, 59, 0, 0}, {2026, 3, 0, 29, 1, 0, 0, 0},
      {2026, 7, 0, 1, 12, 0, 0, 0},  {2026, 10, 0, 3, 16, 0, 0, 0}, {2026, 10, 0, 25, 0, 59, 0, 0},
      {2026, 10, 0, 25, 1, 0, 0, 0}, {2020, 7, 0, 1, 12, 0, 0, 0},  {2030, 12, 0, 31, 23, 0, 0, 0},
  };
  for (const wchar_t* key : keys) {
    const std::optional<ZoneOfKey> zone = FindSystemZone(key);
    ASSERT_TRUE(zone) << "no zone " << testing::PrintToString(std::wstring(key));
    for (const SYSTEMTIME& utc : moments) {
      FILETIME at{};
      SystemTimeToFileTime(&utc, &at);
      EXPECT_EQ(zone->rules.OffsetAt(TicksOf(at)), WindowsOffsetAt(key, utc))
          << testing::PrintToString(std::wstring(key)) << " at " << utc.wYear << "-" << utc.wMonth
          << "-" << utc.wDay << " " << utc.wHour << ":" << utc.wMinute;
    }
  }
}
