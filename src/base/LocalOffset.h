#pragma once
#include <cstdint>
#include <functional>
#include <limits>

// The local time is the machine's UTC time plus the zone's offset. Reading
// the offset costs a time-zone lookup, far more than the UTC time itself,
// and offsets (daylight-saving changes included) change only at whole
// minutes, so the offset is looked up again only when the UTC minute
// changes, or after Invalidate (the user changed the system time or zone).
// Times are in 100-nanosecond units, as the system gives them.
class LocalOffset {
 public:
  static constexpr int64_t kTicksPerMinute = 600'000'000;

  // The local time for `utc`. `lookUp` gives the zone's offset at `utc`.
  int64_t LocalFor(int64_t utc, const std::function<int64_t(int64_t utc)>& lookUp) {
    const int64_t minute = utc / kTicksPerMinute;
    if (minute != minute_) {
      offset_ = lookUp(utc);
      minute_ = minute;
    }
    return utc + offset_;
  }

  void Invalidate() { minute_ = kNone; }

 private:
  static constexpr int64_t kNone = std::numeric_limits<int64_t>::min();
  int64_t minute_ = kNone;
  int64_t offset_ = 0;
};
