#pragma once
#include "base/ClockTime.h"

// A clock that stands at one moment until a test moves it.
class FixedClock final : public ClockSource {
 public:
  explicit FixedClock(double now = 0.0) : now(now) {}
  double Now() const override { return now; }
  double now;
};
