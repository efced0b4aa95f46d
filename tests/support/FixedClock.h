#pragma once
#include <cstdint>
#include <string>

#include "base/ClockTime.h"

// A clock that stands at one moment until a test moves it; `changes` is
// what Changes() gives.
class FixedClock final : public ClockSource {
 public:
  explicit FixedClock(double now = 0.0) : now(now) {}
  double Now() const override { return now; }
  uint64_t Changes() const override { return changes; }
  std::wstring ZoneName() const override { return zoneName; }
  double UtcNow() const override { return now - utcOffset; }
  double now;
  uint64_t changes = 0;
  std::wstring zoneName;
  double utcOffset = 0.0;  // local minus UTC, in days
};
