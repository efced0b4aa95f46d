/*
 * Gives the time as a date number, in UTC or shifted to a zone. Local time is the system's UTC
 * plus an offset that offset_ supplies, calling back for it either to the rules that were set or
 * to Windows; changing the zone invalidates that offset.
 */
#include "win/SystemClock.h"

#include <windows.h>

#include "base/DateTime.h"

namespace {

int64_t TicksOf(const FILETIME& t) {
  return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

FILETIME FileTimeOf(int64_t ticks) {
  const auto u = static_cast<uint64_t>(ticks);
  return {static_cast<DWORD>(u), static_cast<DWORD>(u >> 32)};
}

// What the system's own local-time conversion adds to `utc`.
int64_t ZoneOffsetAt(int64_t utc) {
  const FILETIME utcTime = FileTimeOf(utc);
  FILETIME local;
  if (!FileTimeToLocalFileTime(&utcTime, &local)) return 0;
  // The difference is in ticks of 100 nanoseconds: a zone 9 hours ahead of UTC gives
  // 324,000,000,000.
  return TicksOf(local) - utc;
}

}  // namespace

void SystemClock::SetZone(std::optional<ZoneRules> rules, std::wstring name) {
  zone_ = std::move(rules);
  zoneName_ = std::move(name);
  offset_.Invalidate();
}

double SystemClock::UtcNow() const {
  SYSTEMTIME st;
  GetSystemTime(&st);
  return EncodeDate(st.wYear, st.wMonth, st.wDay) +
         EncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
}

double SystemClock::Now() const {
  FILETIME utc;
  GetSystemTimeAsFileTime(&utc);
  const FILETIME local = FileTimeOf(offset_.LocalFor(TicksOf(utc), [this](int64_t at) {
    return zone_ ? zone_->OffsetAt(at) : ZoneOffsetAt(at);
  }));
  SYSTEMTIME st;
  FileTimeToSystemTime(&local, &st);
  return EncodeDate(st.wYear, st.wMonth, st.wDay) +
         EncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
}
