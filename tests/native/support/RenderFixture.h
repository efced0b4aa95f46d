#pragma once
#include <vector>

#include "base/DateTime.h"
#include "base/LocaleData.h"
#include "render/ClockRenderer.h"
#include "native/support/RecordingCanvas.h"
#include "settings/SettingsCodec.h"

// Nothing of the dial or the hands switched on.
inline ClockSettings NothingVisible() {
  ClockSettings s = DefaultClockSettings();
  s.SmallVisible = s.LargeVisible = s.ByouVisible = false;
  s.RinkakuVisible = s.ZikanVisible = s.DateVisible = false;
  return s;
}

// A renderer on recording canvases; Tuesday 2026-12-15 unless set.
struct RenderFixture {
  explicit RenderFixture(ClockSettings look = DefaultClockSettings()) : settings(std::move(look)) {}

  void SetTime(int hour, int minute, int second = 0) {
    clock.now = EncodeDate(2026, 12, 15) + EncodeTime(hour, minute, second, 0);
  }

  // The drawing calls of one kind on a canvas, in order.
  static std::vector<DrawCall> Only(const std::vector<DrawCall>& calls, const std::string& op) {
    std::vector<DrawCall> out;
    for (const DrawCall& call : calls)
      if (call.op == op) out.push_back(call);
    return out;
  }

  ClockSettings settings;
  TimeFields time;
  FixedClock clock{EncodeDate(2026, 12, 15) + EncodeTime(10, 8, 0, 0)};
  LocaleData locale = JapaneseLocale();
  RecordingTarget target;
  ClockRenderer renderer{settings, time, clock, locale, target};
};
