#pragma once
#include "base/ClockTime.h"

// The local time of the machine, to the millisecond.
class SystemClock : public ClockSource {
 public:
  double Now() const override;
};
