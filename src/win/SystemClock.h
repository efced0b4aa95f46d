#pragma once
#include "base/ClockTime.h"
#include "base/LocalOffset.h"

// The local time of the machine, to the millisecond.
class SystemClock : public ClockSource {
 public:
  double Now() const override;
  uint64_t Changes() const override { return offset_.Changes(); }
  // The system time or time zone was changed (WM_TIMECHANGE): the next
  // reading looks the zone's offset up again.
  void TimeChanged() { offset_.Invalidate(); }

 private:
  mutable LocalOffset offset_;
};
