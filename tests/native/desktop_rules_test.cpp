// How the clock lives among the desktop's windows: its extended style, the
// full-screen rule on rectangles, and the name that one clock per settings
// file holds.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/DesktopRules.h"

namespace {

TEST(DesktopStyle, EachCombinationOfFlags) {
  struct Case {
    DesktopFlags flags;
    DesktopStyle style;
  };
  const Case cases[] = {
      // A plain clock is cut by its region and nothing more.
      {{.clickThrough = false, .smoothEdges = false}, {false, false, false}},
      // Click-through over a region: layered, transparent, shown at full alpha.
      {{.clickThrough = true, .smoothEdges = false}, {true, true, true}},
      // Smooth edges draw per pixel: never a constant alpha.
      {{.clickThrough = false, .smoothEdges = true}, {true, false, false}},
      {{.clickThrough = true, .smoothEdges = true}, {true, true, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopStyleFor(c.flags), c.style)
        << "click-through " << c.flags.clickThrough << ", smooth " << c.flags.smoothEdges;
  }
}

TEST(DesktopStyle, RelayersOnlyFromAConstantAlphaToPerPixelDrawing) {
  const DesktopStyle plain = DesktopStyleFor({});
  const DesktopStyle through = DesktopStyleFor({.clickThrough = true});
  const DesktopStyle smooth = DesktopStyleFor({.smoothEdges = true});
  const DesktopStyle smoothThrough = DesktopStyleFor({.clickThrough = true, .smoothEdges = true});
  EXPECT_TRUE(MustRelayer(through, smooth));
  EXPECT_TRUE(MustRelayer(through, smoothThrough));
  // A fresh WS_EX_LAYERED, or one that keeps its constant alpha, needs none.
  EXPECT_FALSE(MustRelayer(plain, smooth));
  EXPECT_FALSE(MustRelayer(plain, through));
  EXPECT_FALSE(MustRelayer(smooth, through));
  EXPECT_FALSE(MustRelayer(through, plain));
  EXPECT_FALSE(MustRelayer(smoothThrough, smooth));
}

constexpr PixelRect kMonitor{0, 0, 1024, 768};
constexpr PixelRect kSecondMonitor{1024, 0, 2944, 1080};

ForegroundWindow Front(PixelRect window, PixelRect monitor = kMonitor) {
  return {.ownProgram = false, .desktopOrShell = false, .window = window, .monitor = monitor};
}

TEST(FullScreen, AnotherProgramCoveringItsWholeMonitorHidesTheClock) {
  struct Case {
    const char* what;
    std::optional<ForegroundWindow> front;
    bool hides;
  };
  ForegroundWindow own = Front(kMonitor);
  own.ownProgram = true;
  ForegroundWindow shell = Front(kMonitor);
  shell.desktopOrShell = true;
  const Case cases[] = {
      {"full screen", Front(kMonitor), true},
      {"full screen on the second monitor", Front(kSecondMonitor, kSecondMonitor), true},
      {"nothing active", std::nullopt, false},
      {"a maximised window leaves the task bar", Front({0, 0, 1024, 728}), false},
      {"one pixel short", Front({0, 0, 1023, 768}), false},
      {"larger than the monitor (a maximised frame)", Front({-8, -8, 1032, 776}), false},
      {"the first monitor's size on the second", Front(kMonitor, kSecondMonitor), false},
      {"the clock's own window", own, false},
      {"the desktop or the shell", shell, false},
      {"a monitor of no size", Front({}, {}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HidesForFullScreen(true, c.front), c.hides) << c.what;
    EXPECT_FALSE(HidesForFullScreen(false, c.front)) << c.what << ", option off";
  }
}

TEST(ClockMutexName, OneNamePerSettingsFileWithoutNamespaces) {
  const std::wstring tokyo = ClockMutexName(L"C:\\CLOCKS\\TOKYO\\QUORVEL.INI");
  EXPECT_EQ(tokyo, L"Quorvel:C:/CLOCKS/TOKYO/QUORVEL.INI");
  EXPECT_NE(tokyo, ClockMutexName(L"C:\\CLOCKS\\LONDON\\QUORVEL.INI"));
  // A path too long for an object name still names one clock, by its hash.
  const std::wstring deep = L"C:\\" + std::wstring(300, L'A');
  const std::wstring deeper = L"C:\\" + std::wstring(301, L'A');
  EXPECT_EQ(ClockMutexName(deep).rfind(L"Quorvel#", 0), 0u);
  EXPECT_LT(ClockMutexName(deep).size(), 240u);
  EXPECT_NE(ClockMutexName(deep), ClockMutexName(deeper));
  EXPECT_EQ(ClockMutexName(deep).find(L'\\'), std::wstring::npos);
}

}  // namespace
