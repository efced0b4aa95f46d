#pragma once
#include <cstdint>
#include <string>

// Where the program learns the time: the real local clock in the program,
// a set moment in tests. Values are date-times (days since 1899-12-30,
// the time of day as the fraction).
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual double Now() const = 0;
  // How often the clock was set or its zone's offset changed so far: a
  // reading after a change may lie anywhere from the one before.
  virtual uint64_t Changes() const { return 0; }
  // The same moment in UTC, which runs on through daylight-saving changes
  // and zones; a clock that knows no zone gives Now().
  virtual double UtcNow() const { return Now(); }
  // The name of the zone whose time it gives, when that is not the
  // computer's own; empty otherwise.
  virtual std::wstring ZoneName() const { return {}; }
};

// The main window's time fields. They are shared scratch: the tick decodes
// the time of day into them, and the dial and hands renderers decode other
// times into them while they draw.
struct TimeFields {
  double NowTime = 0.0;
  uint16_t Hour = 0;
  uint16_t Min = 0;
  uint16_t Sec = 0;
  uint16_t MSec = 0;
};
