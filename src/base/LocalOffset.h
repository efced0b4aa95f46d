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
      const int64_t offset = lookUp(utc);
      if (minute_ != kNone && offset != offset_) ++changes_;
      offset_ = offset;
      minute_ = minute;
    }
    return utc + offset_;
  }

  // The system time or zone was changed: the next reading looks the
  // offset up again, and counts as a change whatever it finds.
  void Invalidate() {
    minute_ = kNone;
    ++changes_;
  }

  // How often the offset changed between two lookups, or was invalidated.
  uint64_t Changes() const { return changes_; }

 private:
  static constexpr int64_t kNone = std::numeric_limits<int64_t>::min();
  int64_t minute_ = kNone;
  int64_t offset_ = 0;
  uint64_t changes_ = 0;
};
