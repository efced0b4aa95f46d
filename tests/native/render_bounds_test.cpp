// Settings that parse but that no clock can draw: what the renderers ask
// of the canvases stays within a few clock sizes of the clock, while every
// setting a clock can show draws exactly as given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "native/support/RenderFixture.h"

namespace {

// The largest extent any coordinate and any font size reached.
struct Extent {
  int64_t coordinate = 0;
  int64_t fontSize = 0;
};

void Take(Extent& extent, const std::vector<DrawCall>& calls) {
  for (const DrawCall& call : calls) {
    for (const Point& p : call.points) {
      extent.coordinate = std::max<int64_t>({extent.coordinate, std::llabs(p.x), std::llabs(p.y)});
    }
    extent.fontSize = std::max<int64_t>(extent.fontSize, std::llabs(call.state.fontSize));
  }
}

// Everything visible, one alarm marker, at the second of a large marker.
ClockSettings AllVisible() {
  ClockSettings s = DefaultClockSettings();
  s.AlarmEnable[0] = true;
  s.AlarmTime[0] = EncodeTime(7, 40, 0, 0);
  s.BackColorEnabled = true;
  s.DateClear = false;
  return s;
}

Extent Rebuild(const ClockSettings& settings, int width, int height) {
  RenderFixture f(settings);
  f.SetTime(10, 8, 30);
  f.target.width = width;
  f.target.height = height;
  f.renderer.FullRebuild();
  f.renderer.HandsRebuild();
  Extent extent;
  Take(extent, f.target.face.Calls());
  Take(extent, f.target.hands.Calls());
  Take(extent, f.target.screen.Calls());
  Take(extent, f.target.path.Calls());
  EXPECT_TRUE(f.target.regions.Errors().empty());
  return extent;
}

// What an integer setting holds for a value: the nearest it can hold.
int AsInt(double v) {
  return static_cast<int>(std::clamp<double>(v, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

struct Setting {
  const char* key;
  void (*set)(ClockSettings&, double);
};

// Every size, length, width and font-size setting of the record.
const Setting kSettings[] = {
    {"ByouSize", [](ClockSettings& s, double v) { s.ByouSize = static_cast<float>(v); }},
    {"SmallLength", [](ClockSettings& s, double v) { s.SmallLength = static_cast<float>(v); }},
    {"SmallWidth", [](ClockSettings& s, double v) { s.SmallWidth = static_cast<float>(v); }},
    {"LargeLength", [](ClockSettings& s, double v) { s.LargeLength = static_cast<float>(v); }},
    {"LargeWidth", [](ClockSettings& s, double v) { s.LargeWidth = static_cast<float>(v); }},
    {"LargeBackLength", [](ClockSettings& s, double v) { s.LargeBackLength = AsInt(v); }},
    {"SmallBackLength", [](ClockSettings& s, double v) { s.SmallBackLength = AsInt(v); }},
    {"TimeFontSize", [](ClockSettings& s, double v) { s.TimeFontSize = AsInt(v); }},
    {"DateFontSize", [](ClockSettings& s, double v) { s.DateFontSize = AsInt(v); }},
};

// Values a file can hold for them; 2e9 stands for the integers' largest.
const double kAbsurd[] = {-1e30, -100000, -5, 0, 100000, 2e9, 1e30};

// Client sizes the window can have: never negative, at most the screen.
const std::pair<int, int> kSizes[] = {{200, 200}, {0, 0}, {1024, 768}, {30, 700}};

TEST(RenderBounds, NothingDrawnReachesBeyondAFewClockSizes) {
  for (const auto& [width, height] : kSizes) {
    const int64_t size = std::max(width, height);
    for (const Setting& setting : kSettings) {
      for (double value : kAbsurd) {
        SCOPED_TRACE(std::string(setting.key) + "=" + std::to_string(value) + " at " +
                     std::to_string(width) + " x " + std::to_string(height));
        ClockSettings s = AllVisible();
        setting.set(s, value);
        const Extent extent = Rebuild(s, width, height);
        EXPECT_LE(extent.coordinate, 4 * size);
        EXPECT_LE(extent.fontSize, 2 * size);
      }
    }
  }
}

// The most the settings dialog and the font chooser give, at the smallest
// and largest clock the dialog makes: nothing comes near the bounds, so
// nothing a clock can show is drawn differently.
TEST(RenderBounds, DrawableSettingsStayWellInside) {
  ClockSettings s = AllVisible();
  s.SmallLength = s.LargeLength = 0.5f;
  s.SmallWidth = s.LargeWidth = 0.1f;
  s.SmallBackLength = s.LargeBackLength = 100;
  s.ByouSize = 0.03f;
  s.TimeFontSize = s.DateFontSize = 72;
  for (int size : {50, 1000}) {
    SCOPED_TRACE(size);
    const Extent extent = Rebuild(s, size, size);
    EXPECT_LT(extent.coordinate, 2 * size);
    EXPECT_LT(extent.fontSize, size);
  }
}

}  // namespace
