// Where the clock comes up when its settings place it where no screen is,
// or larger than the screens: a clock nobody can see is brought back, one
// partly on a screen stays where the user put it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "win/support/ClockProcess.h"
#include "win/support/WindowQueries.h"

namespace {

// The work area of the one monitor of the test display.
RECT WorkArea() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

std::string PlacementIni(int left, int top, int width, int height) {
  return "[Position]\r\nTop=" + std::to_string(top) + "\r\nLeft=" + std::to_string(left) +
         "\r\n[Size]\r\nClientWidth=" + std::to_string(width) +
         "\r\nClientHeight=" + std::to_string(height) + "\r\n";
}

}  // namespace

TEST(WindowPlacement, AClockNoScreenShowsComesBackAndOnePartlyOnAScreenStays) {
  const RECT work = WorkArea();
  struct Case {
    const wchar_t* name;
    int left, top;
    int expectedLeft, expectedTop;
  };
  const Case cases[] = {
      {L"place-right", 5000, 50, work.right - 200, 50},
      {L"place-partly-left", -100, 50, -100, 50},
      {L"place-below-left", -5000, 3000, work.left, work.bottom - 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    ClockProcess clock(c.name);
    clock.WriteIni(PlacementIni(c.left, c.top, 200, 200));
    const HWND w = clock.Start();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(clock.WaitShown(20000));
    const RECT r = WindowRectOf(w);
    EXPECT_EQ(r.left, c.expectedLeft);
    EXPECT_EQ(r.top, c.expectedTop);
    EXPECT_EQ(r.right - r.left, 200);
    ASSERT_TRUE(clock.Close());
    EXPECT_NE(clock.ReadIni().find("Left=" + std::to_string(c.expectedLeft) + "\r\n"),
              std::string::npos);
  }
}

TEST(WindowPlacement, AChangeOfTheDisplayBringsBackAClockLeftOffScreen) {
  const RECT work = WorkArea();
  ClockProcess clock(L"place-display-change");
  clock.WriteIni(PlacementIni(300, 200, 200, 200));
  const HWND w = clock.Start();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(clock.WaitShown(20000));

  // Where a second monitor was before it went away.
  SetWindowPos(w, nullptr, work.right + 500, 200, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(WindowRectOf(w).left, work.right + 500);
  SendMessageW(w, WM_DISPLAYCHANGE, 24, MAKELPARAM(work.right, work.bottom));
  EXPECT_EQ(WindowRectOf(w).left, work.right - 200);
  EXPECT_EQ(WindowRectOf(w).top, 200);

  // Partly on the screen: the change leaves it alone.
  SetWindowPos(w, nullptr, -150, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(w, WM_DISPLAYCHANGE, 24, MAKELPARAM(work.right, work.bottom));
  EXPECT_EQ(WindowRectOf(w).left, -150);
  EXPECT_TRUE(clock.Close());
}

// A size that leaves no usable clock is replaced: a side below the size
// bar's smallest by its default, a box larger than the work area by one
// that fits it with the same aspect. The file keeps the values the clock
// could not use until the user sets a size.
TEST(WindowPlacement, SizesThatLeaveNoUsableClockAreReplacedAndKeptInTheFile) {
  const RECT work = WorkArea();
  const int workWidth = work.right - work.left;
  const int workHeight = work.bottom - work.top;
  const int side = std::min(workWidth, workHeight);
  const struct {
    const wchar_t* name;
    int left, top, width, height;
    RECT cameUp;  // the window
  } cases[] = {
      {L"size-zero", 40, 30, 0, 0, {40, 30, 240, 230}},
      {L"size-negative", 40, 30, -50, -50, {40, 30, 240, 230}},
      {L"size-below-smallest", 40, 30, 49, 120, {40, 30, 240, 150}},
      {L"size-huge", 0, 0, 100000, 100000, {work.left, work.top, work.left + side, work.top + side}},
      {L"size-huge-wide", 0, 0, 100000, 50000,
       {work.left, work.top, work.left + workWidth, work.top + workWidth / 2}},
      {L"size-too-tall-below", 300, 200, 300, workHeight + 10,
       {300, work.top, 300 + 300 * workHeight / (workHeight + 10), work.bottom}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClockProcess clock(c.name);
    const std::string ini = PlacementIni(c.left, c.top, c.width, c.height);
    clock.WriteIni(ini);
    const HWND w = clock.Start();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(clock.WaitShown(20000));
    const RECT r = WindowRectOf(w);
    EXPECT_TRUE(EqualRect(&r, &c.cameUp)) << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom;
    ASSERT_TRUE(clock.Close());
    EXPECT_EQ(clock.ReadIni().substr(0, ini.size()), ini) << "the file's values are kept";
  }
}

TEST(WindowPlacement, ASizeSetAfterAnUnusableOneIsSaved) {
  ClockProcess clock(L"size-set-anew");
  clock.WriteIni(PlacementIni(40, 30, 0, 100000));
  const HWND w = clock.Start();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(clock.WaitShown(20000));
  // As the dialog's size bar sets it.
  SetWindowPos(w, nullptr, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(clock.Close());
  const std::string expected = PlacementIni(40, 30, 300, 300);
  EXPECT_EQ(clock.ReadIni().substr(0, expected.size()), expected);
}
