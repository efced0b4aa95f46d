#include "win/TimeZones.h"

#include <windows.h>

namespace {

// The zone list came with Windows 8; the clock also runs on Windows 7, so
// it looks the calls up, and without them knows no zones but its own.
using EnumZones = DWORD(WINAPI*)(DWORD, DYNAMIC_TIME_ZONE_INFORMATION*);
using EffectiveYears = DWORD(WINAPI*)(const DYNAMIC_TIME_ZONE_INFORMATION*, DWORD*, DWORD*);

template <class F>
F Advapi(const char* name) {
  HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
  if (!advapi) advapi = LoadLibraryW(L"advapi32.dll");
  return advapi ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(advapi, name))) : nullptr;
}

// Zone `index` of the system's list; false past its end.
bool ZoneAt(DWORD index, DYNAMIC_TIME_ZONE_INFORMATION& info) {
  static const EnumZones enumZones = Advapi<EnumZones>("EnumDynamicTimeZoneInformation");
  return enumZones && enumZones(index, &info) == ERROR_SUCCESS;
}

constexpr wchar_t kZonesKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones\\";

// The display name is kept beside the zone's rules, not in them.
std::wstring DisplayNameOf(const std::wstring& key) {
  wchar_t text[256] = {};
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, (kZonesKey + key).c_str(), L"Display", RRF_RT_REG_SZ,
                   nullptr, text, &size) != ERROR_SUCCESS) {
    return key;
  }
  return text;
}

ZoneChange ChangeOf(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

ZoneYear YearOf(const TIME_ZONE_INFORMATION& t) {
  return {t.Bias, t.StandardBias, t.DaylightBias, ChangeOf(t.StandardDate), ChangeOf(t.DaylightDate)};
}

}  // namespace

std::vector<SystemZone> SystemZones() {
  std::vector<SystemZone> zones;
  DYNAMIC_TIME_ZONE_INFORMATION info{};
  for (DWORD i = 0; ZoneAt(i, info); ++i) {
    zones.push_back({info.TimeZoneKeyName, DisplayNameOf(info.TimeZoneKeyName)});
  }
  return zones;
}

std::optional<ZoneOfKey> FindSystemZone(const std::wstring& key) {
  if (key.empty()) return std::nullopt;
  DYNAMIC_TIME_ZONE_INFORMATION info{};
  static const EffectiveYears effectiveYears =
      Advapi<EffectiveYears>("GetDynamicTimeZoneInformationEffectiveYears");
  for (DWORD i = 0; ZoneAt(i, info); ++i) {
    if (_wcsicmp(info.TimeZoneKeyName, key.c_str()) != 0) continue;
    ZoneOfKey found{{info.TimeZoneKeyName, DisplayNameOf(info.TimeZoneKeyName)}, {}};
    // A zone whose rules changed over the years has rules for each year of
    // a span; before and after it, the first and the last year's hold.
    DWORD first = 0, last = 0;
    if (effectiveYears && effectiveYears(&info, &first, &last) == ERROR_SUCCESS &&
        first <= last) {
      found.rules.firstYear = static_cast<int>(first);
      for (DWORD year = first; year <= last; ++year) {
        TIME_ZONE_INFORMATION rules{};
        if (!GetTimeZoneInformationForYear(static_cast<USHORT>(year), &info, &rules)) break;
        found.rules.years.push_back(YearOf(rules));
      }
    }
    if (found.rules.years.empty()) {
      TIME_ZONE_INFORMATION rules{};
      rules.Bias = info.Bias;
      rules.StandardBias = info.StandardBias;
      rules.DaylightBias = info.DaylightBias;
      rules.StandardDate = info.StandardDate;
      rules.DaylightDate = info.DaylightDate;
      found.rules.years.push_back(YearOf(rules));
    }
    return found;
  }
  return std::nullopt;
}
