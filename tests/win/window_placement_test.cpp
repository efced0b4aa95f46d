// Where the clock comes up when its settings place it where no screen is,
// or larger than the screens: a clock nobody can see is brought back, one
// partly on a screen stays where the user put it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "win/support/ClockProcess.h"

namespace {

RECT WindowRectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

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

TEST(WindowPlacement, TheWindowIsNeverLargerThanTheScreens) {
  ClockProcess clock(L"place-huge");
  clock.WriteIni(PlacementIni(0, 0, 100000, 100000));
  const HWND w = clock.Start();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(clock.WaitShown(20000));
  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(client.bottom, GetSystemMetrics(SM_CYVIRTUALSCREEN));
  EXPECT_TRUE(clock.Close());
}
