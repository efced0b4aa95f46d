// The tick's redraws on the real renderer: whatever the tick chose to
// redraw, the window must show what a full rebuild at that moment shows,
// and the dial is drawn again only when its date or the clock changed.
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "native/support/EventsFakes.h"
#include "native/support/RenderFixture.h"

namespace {

// The tick's main window with its redraws done by a renderer.
class RenderingHost : public EventsRecorder {
 public:
  explicit RenderingHost(ClockRenderer& renderer) : renderer_(renderer) {}
  int64_t DialDay() const override { return renderer_.DialDay; }
  void FullRebuild() override {
    ++fullRebuilds;
    renderer_.FullRebuild();
  }
  void HandsRebuild() override { renderer_.HandsRebuild(); }
  void SecondOnly() override { renderer_.SecondOnly(); }

  int fullRebuilds = 0;

 private:
  ClockRenderer& renderer_;
};

// Two calls put the same pixels: the font a canvas last had matters only
// to text.
bool SamePixels(const DrawCall& a, const DrawCall& b) {
  const bool text = a.op == "TextOutAt";
  return a.op == b.op && a.points == b.points && a.text == b.text &&
         a.state.penColor == b.state.penColor && a.state.brushColor == b.state.brushColor &&
         a.state.brushStyle == b.state.brushStyle &&
         (!text || (a.state.fontName == b.state.fontName && a.state.fontSize == b.state.fontSize &&
                    a.state.fontColor == b.state.fontColor));
}

// Where two drawings first differ, or empty when they make the same pixels.
std::string FirstDifference(const std::vector<DrawCall>& a, const std::vector<DrawCall>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (!SamePixels(a[i], b[i])) return "call " + std::to_string(i) + ": " + a[i].op;
  }
  if (a.size() != b.size()) {
    return "calls " + std::to_string(a.size()) + " / " + std::to_string(b.size());
  }
  return {};
}

double At(int month, int day, int hour, int min, int sec) {
  return EncodeDate(2026, month, day) + EncodeTime(hour, min, sec, 0);
}

class TickRedrawTest : public ::testing::Test {
 protected:
  TickRedrawTest() {
    // Alarm markers on the dial, so a dial drawn with other fields would show.
    settings.AlarmEnable[0] = true;
    settings.AlarmTime[0] = EncodeTime(7, 30, 0, 0);
  }

  // The clock as a full rebuild at `moment` leaves it. A canvas keeps its
  // pen from one drawing to the next, and the dial's white ground is
  // outlined with it: both this clock and the fresh ones it is compared
  // with draw a dial once before.
  void Start(double moment) {
    fresh.settings = settings;
    fresh.renderer.FullRebuild();
    renderer.FullRebuild();
    clock.now = moment;
    renderer.FullRebuild();
    lastDay_ = DayNumber(moment);
  }

  // One tick at `moment`; `clockSet` when the clock was set or its zone
  // changed since the last tick. Then compares the window with a full
  // rebuild made afresh at the same moment.
  void TickAt(double moment, bool clockSet = false) {
    clock.now = moment;
    if (clockSet) ++clock.changes;
    if (DayNumber(moment) != lastDay_ || clockSet) ++expectedFullRebuilds;
    lastDay_ = DayNumber(moment);
    tick.Timer1Timer();

    fresh.clock.now = moment;
    fresh.renderer.FullRebuild();
    const RecordingRegions& regions = target.regions;
    const RecordingRegions& freshRegions = fresh.target.regions;
    ASSERT_EQ(FirstDifference(target.painted, fresh.target.painted), "")
        << TimeToStr(moment, locale);
    ASSERT_EQ(FirstDifference(target.screen.Content(), fresh.target.screen.Content()), "")
        << TimeToStr(moment, locale);
    ASSERT_EQ(regions.ShapesOf(regions.WindowRegion()),
              freshRegions.ShapesOf(freshRegions.WindowRegion()))
        << TimeToStr(moment, locale);
    ASSERT_EQ(target.screen.inexactCopies, 0);
    // Only the pictures count here; the logs of thousands of ticks would
    // just fill the memory.
    target.log.lines.clear();
    fresh.target.log.lines.clear();
  }

  // Ticks a second apart from `from` up to `to`, both included.
  void TickThrough(double from, double to) {
    for (int64_t s = 0; from + s / 86400.0 <= to + 0.5 / 86400; ++s) {
      TickAt(from + s / 86400.0);
      if (HasFatalFailure()) return;
    }
  }

  ClockSettings settings = DefaultClockSettings();
  TimeFields fields;
  FixedClock clock;
  LocaleData locale = JapaneseLocale();
  RecordingTarget target;
  ClockRenderer renderer{settings, fields, clock, locale, target};
  RenderingHost host{renderer};
  ClockTick tick{host, host, clock, settings, locale, fields};
  // A second clock, rebuilt in full at every moment the first one ticks.
  RenderFixture fresh;
  int expectedFullRebuilds = 0;

 private:
  int64_t lastDay_ = 0;
};

TEST_F(TickRedrawTest, AcrossMidnightAndTheFirstHourOnlyTheNewDayRebuildsAll) {
  Start(At(12, 15, 23, 59, 49));
  TickThrough(At(12, 15, 23, 59, 50), At(12, 16, 1, 0, 5));
  EXPECT_EQ(expectedFullRebuilds, 1);
  EXPECT_EQ(host.fullRebuilds, expectedFullRebuilds);
}

TEST_F(TickRedrawTest, AClockSetAcrossMidnightOrByADayRebuildsOnceForEachChange) {
  Start(At(12, 16, 0, 0, 5));
  TickThrough(At(12, 16, 0, 0, 6), At(12, 16, 0, 0, 10));
  // Set back across midnight: the window learns it, and the date changes.
  TickAt(At(12, 15, 23, 59, 0), true);
  TickThrough(At(12, 15, 23, 59, 1), At(12, 16, 0, 0, 3));
  // Forward by a day within the first hour, noticed only by its date.
  TickAt(At(12, 17, 0, 0, 4));
  TickThrough(At(12, 17, 0, 0, 5), At(12, 17, 0, 1, 2));
  // Forward by a day, told.
  TickAt(At(12, 18, 0, 1, 3), true);
  TickThrough(At(12, 18, 0, 1, 4), At(12, 18, 0, 2, 1));
  EXPECT_EQ(expectedFullRebuilds, 4);
  EXPECT_EQ(host.fullRebuilds, expectedFullRebuilds);
}

TEST_F(TickRedrawTest, AZoneChangeInTheFirstHourRebuildsOnce) {
  Start(At(12, 16, 0, 20, 0));
  TickThrough(At(12, 16, 0, 20, 1), At(12, 16, 0, 20, 30));
  // The zone's offset grows by an hour: the hands jump within the day.
  TickAt(At(12, 16, 1, 20, 31), true);
  TickThrough(At(12, 16, 1, 20, 32), At(12, 16, 1, 21, 5));
  // And back, into the first hour again.
  TickAt(At(12, 16, 0, 21, 6), true);
  TickThrough(At(12, 16, 0, 21, 7), At(12, 16, 0, 22, 3));
  EXPECT_EQ(expectedFullRebuilds, 2);
  EXPECT_EQ(host.fullRebuilds, expectedFullRebuilds);
}

}  // namespace
