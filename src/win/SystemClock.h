#pragma once
#include <optional>
#include <string>

#include "base/ClockTime.h"
#include "base/LocalOffset.h"
#include "base/ZoneRules.h"

// The local time of the machine, to the millisecond: of the computer's own
// zone, or of a zone set by its rules.
class SystemClock : public ClockSource {
 public:
  double Now() const override;
  double UtcNow() const override;
  uint64_t Changes() const override { return offset_.Changes(); }
  std::wstring ZoneName() const override { return zone_ ? zoneName_ : std::wstring(); }
  // The system time or time zone was changed (WM_TIMECHANGE): the next
  // reading looks the zone's offset up again.
  void TimeChanged() { offset_.Invalidate(); }
  // The clock tells the time of the zone with these rules and this name;
  // nullopt: of the computer's own zone. The next reading counts as a change.
  void SetZone(std::optional<ZoneRules> rules, std::wstring name);

 private:
  mutable LocalOffset offset_;
  std::optional<ZoneRules> zone_;
  std::wstring zoneName_;
};
