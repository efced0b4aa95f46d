#pragma once
#include <vector>

#include "base/DateTime.h"
#include "base/LocaleData.h"
#include "render/ClockRenderer.h"
#include "native/support/RecordingCanvas.h"

// The settings a clock starts with when it has no settings file.
inline ClockSettings DefaultLook() {
  ClockSettings s;
  s.Color1 = 0xFFFF00;
  s.Color2 = 0x008000;
  s.Color3 = 0x0000FF;
  s.Color4 = 0x00FFFF;
  s.Color5 = 0x00FF00;
  s.KageColor = 0x000000;
  s.BackColor = 0x00FF00;
  s.TimeFontName = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";  // ＭＳ ゴシック
  s.TimeFontSize = 12;
  s.TimeFontColor = 0x0000FF;
  s.DateFontName = s.TimeFontName;
  s.DateFontSize = 12;
  s.DateFontColor = 0xFF0000;
  s.SmallLength = 0.35f;
  s.SmallWidth = 0.05f;
  s.LargeLength = 0.5f;
  s.LargeWidth = 0.03f;
  s.LargeBackLength = 30;
  s.SmallBackLength = 30;
  s.ByouSize = 0.015f;
  s.SmallVisible = s.LargeVisible = s.ByouVisible = true;
  s.RinkakuVisible = s.ZikanVisible = s.DateVisible = s.DateClear = true;
  return s;
}

// Nothing of the dial or the hands switched on.
inline ClockSettings NothingVisible() {
  ClockSettings s = DefaultLook();
  s.SmallVisible = s.LargeVisible = s.ByouVisible = false;
  s.RinkakuVisible = s.ZikanVisible = s.DateVisible = false;
  return s;
}

// A renderer on recording canvases; Tuesday 2026-12-15 unless set.
struct RenderFixture {
  explicit RenderFixture(ClockSettings look = DefaultLook()) : settings(std::move(look)) {}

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
