// The clock among the desktop's other windows: one clock per settings
// file, click-through, standing aside for full-screen programs, and the
// page "その他"'s start-with-Windows box, which writes the Run value.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "base/StartupEntry.h"
#include "win/Handles.h"
#include "win/StartupRegistry.h"
#include "win/support/ClockProcess.h"
#include "win/support/FaketimeClock.h"
#include "win/support/SettingsDialogDriver.h"
#include "win/support/UserInput.h"
#include "win/support/WindowQueries.h"

namespace {

// The clock clear of Wine's stand-alone tray at the top-left corner.
const std::string kPlacedIni = "[Position]\r\nTop=300\r\nLeft=500\r\n";

// Handles this thread's messages until `check` holds; false after the time.
template <class Check>
bool PumpUntil(Check check, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (check()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(50);
  }
}

// A plain window of the test's own that counts the left clicks it gets.
class TestWindow {
 public:
  TestWindow(const RECT& r, bool topmost) {
    static const ATOM atom = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      wc.lpszClassName = L"QuorvelDesktopTestWindow";
      return RegisterClassW(&wc);
    }();
    (void)atom;
    window_.reset(CreateWindowExW(topmost ? WS_EX_TOPMOST : 0, L"QuorvelDesktopTestWindow",
                                  L"test window", WS_POPUP, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                                  nullptr));
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  HWND Handle() const { return window_.get(); }
  int Clicks() const { return clicks_; }
  void Destroy() { window_.reset(); }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONDOWN) {
      if (auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(w, GWLP_USERDATA))) {
        ++self->clicks_;
      }
    }
    return DefWindowProcW(w, msg, wp, lp);
  }
  WindowHandle window_;
  int clicks_ = 0;
};

// Who is in front, for a failure's message.
std::wstring FrontWindowName(HWND clockWindow) {
  const HWND front = GetForegroundWindow();
  if (!front) return L"no window";
  const DWORD owner = ProcessOf(front);
  return ClassOf(front) + (owner == ProcessOf(clockWindow) ? L" of the clock"
                           : owner == GetCurrentProcessId() ? L" of the test"
                                                            : L" of another process");
}

// Shows `window` and makes it the foreground window until it stays so for a
// second. Under Wine, a window that grows to the whole screen is mapped anew
// on the X side, and for that moment Wine activates the next window, which
// here is the clock. What the tests judge depends on the window in front,
// so the test sets it again until it holds.
bool ShowInFront(HWND window) {
  ShowWindow(window, SW_SHOW);
  DWORD heldSince = 0;
  return PumpUntil(
      [&] {
        if (GetForegroundWindow() != window) {
          SetForegroundWindow(window);
          heldSince = 0;
          return false;
        }
        if (heldSince == 0) heldSince = GetTickCount();
        return GetTickCount() - heldSince >= 1000;
      },
      10000);
}

// Starts the folder's quorvel.exe once more and returns its exit code, or
// nothing when it did not end within the time (it is then ended).
std::optional<DWORD> StartAgain(const ClockProcess& clock, DWORD timeoutMs) {
  const std::wstring exe = clock.Folder() + L"\\quorvel.exe";
  std::wstring cmd = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      clock.Folder().c_str(), &si, &pi)) {
    return std::nullopt;
  }
  KernelHandle process(pi.hProcess);
  KernelHandle thread(pi.hThread);
  if (WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), 10000);
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  return code;
}

// Each file of a folder with its size: a second start must change neither.
std::set<std::wstring> FilesWithSizesIn(const std::wstring& folder) {
  std::set<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().wstring() + L" " +
                 std::to_wstring(entry.is_regular_file() ? entry.file_size() : 0));
  }
  return names;
}

TEST(SingleClock, ASecondStartBringsTheFirstForwardAndEndsWithoutWriting) {
  ClockProcess clock(L"desktop-second-start");
  // Hidden to the tray, and behind a window of another program that has
  // the focus.
  const std::string ini = kPlacedIni + "[Tray]\r\nTray=1\r\n";
  clock.WriteIni(ini);
  const HWND window = clock.Start();
  ASSERT_NE(window, nullptr);
  // The first paint puts it into the tray.
  ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(window); }, 10000));
  TestWindow front({200, 200, 900, 700}, false);
  ASSERT_TRUE(ShowInFront(front.Handle())) << FrontWindowName(window) << " in front";
  const std::set<std::wstring> before = FilesWithSizesIn(clock.Folder());

  const std::optional<DWORD> code = StartAgain(clock, 20000);
  ASSERT_TRUE(code.has_value()) << "the second start still runs";
  EXPECT_EQ(*code, 0u);
  EXPECT_EQ(clock.ReadIni(), ini) << "the second start wrote the settings file";
  EXPECT_EQ(FilesWithSizesIn(clock.Folder()), before);

  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(window) != FALSE; }, 10000))
      << "the clock stayed in the tray";
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window; }, 10000))
      << "the clock did not come to the front";
  EXPECT_TRUE(clock.Running());
  EXPECT_TRUE(clock.Close());
}

TEST(SingleClock, TwoFoldersRunTwoClocks) {
  ClockProcess tokyo(L"desktop-tokyo");
  ClockProcess london(L"desktop-london");
  tokyo.WriteIni(kPlacedIni);
  london.WriteIni("[Position]\r\nTop=300\r\nLeft=200\r\n");
  const HWND a = tokyo.Start();
  const HWND b = london.Start();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr) << "the second folder's clock did not come up";
  EXPECT_NE(a, b);
  EXPECT_TRUE(IsWindowVisible(a));
  EXPECT_TRUE(IsWindowVisible(b));
  EXPECT_TRUE(tokyo.Running());
  EXPECT_TRUE(london.Running());
  EXPECT_TRUE(tokyo.Close());
  EXPECT_TRUE(london.Close());
}

// At 3:00 the hour hand points right from the centre and the minute hand
// up: a point just right of the centre lies on the hour hand alone.
TEST(ClickThrough, AClickOnTheHourHandReachesTheWindowBelowOnlyWhenOn) {
  struct Case {
    bool on;
    int clicksBelow;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    FaketimeClock clock(c.on ? L"desktop-through-on" : L"desktop-through-off");
    clock.WriteIni(kPlacedIni + (c.on ? "[Desktop]\r\nClickThrough=1\r\n" : ""));
    const HWND window = clock.Start("2026-12-15 03:00:00");
    ASSERT_NE(window, nullptr);
    const RECT r = WindowRectOf(window);
    const int x = (r.left + r.right) / 2 + 20;
    const int y = (r.top + r.bottom) / 2;
    // The point is part of the clock's shape, click-through or not.
    const HRGN shape = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, shape), ERROR);
    EXPECT_TRUE(PtInRegion(shape, x - r.left, y - r.top));
    DeleteObject(shape);
    EXPECT_EQ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0, c.on);
    // Layered for the clicks, the clock still shows and ticks.
    EXPECT_TRUE(Ticks(window)) << "click-through " << c.on;

    TestWindow below(r, false);
    ShowWindow(below.Handle(), SW_SHOWNA);
    // The clock is kept in front: the test window lies under it.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpUntil([] { return false; }, 500);
    ClickAt(x, y, 1);
    PumpUntil([&] { return below.Clicks() > 0; }, 3000);
    EXPECT_EQ(below.Clicks(), c.clicksBelow) << "click-through " << c.on;
    Xdotool("mousemove 1000 760");
    EXPECT_TRUE(clock.Close());
  }
}

// The clock takes no click while it lets them through: its tray icon's
// menu is the way back, and the change is kept.
TEST(ClickThrough, TheTrayMenuTurnsItOffAndTheFileKeepsThat) {
  constexpr UINT kTrayNotify = WM_APP + 100;
  constexpr int kToukaEntry = 2;
  ClockProcess clock(L"desktop-through-tray");
  clock.WriteIni(kPlacedIni + "[Desktop]\r\nClickThrough=1\r\n");
  const HWND window = clock.Start();
  ASSERT_NE(window, nullptr);
  const auto through = [&] { return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0; };
  ASSERT_TRUE(through());

  PostMessageW(window, kTrayNotify, 1006, WM_RBUTTONUP);
  ASSERT_TRUE(WaitFor([] { return OpenPopupMenu() != nullptr; }, 10000));
  ChooseMenuEntry(kToukaEntry);
  EXPECT_TRUE(WaitFor([&] { return !through(); }, 5000));
  EXPECT_TRUE(clock.Close());
  EXPECT_NE(clock.ReadIni().find("[Desktop]\r\nClickThrough=0\r\n"), std::string::npos);
}

// The screen rectangle of the monitor that a window is on.
RECT MonitorRectOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcMonitor;
}

TEST(FullScreen, AFullScreenWindowInFrontHidesTheClockUntilItEnds) {
  for (const bool on : {true, false}) {
    ClockProcess clock(on ? L"desktop-full-on" : L"desktop-full-off");
    clock.WriteIni(kPlacedIni + (on ? "[Desktop]\r\nFullScreenHide=1\r\n" : ""));
    const HWND window = clock.Start();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(IsWindowVisible(window));

    const RECT screen = MonitorRectOf(window);
    TestWindow full(screen, true);
    ASSERT_TRUE(ShowInFront(full.Handle())) << FrontWindowName(window) << " in front";
    if (on) {
      EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(window); }, 5000))
          << "the clock stayed over the full-screen window";
    } else {
      EXPECT_FALSE(PumpUntil([&] { return !IsWindowVisible(window); }, 3000))
          << "the clock hid with the option off";
    }
    // A window that covers only part of the screen hides nothing.
    SetWindowPos(full.Handle(), nullptr, 0, 0, screen.right / 2, screen.bottom / 2, SWP_NOZORDER);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(window) != FALSE; }, 5000))
        << "the clock did not come back when the window left full screen (option " << on << ")";
    SetWindowPos(full.Handle(), nullptr, 0, 0, screen.right, screen.bottom, SWP_NOZORDER);
    ASSERT_TRUE(ShowInFront(full.Handle())) << FrontWindowName(window) << " in front";
    if (on) {
      EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(window); }, 5000))
          << "full screen again; " << FrontWindowName(window) << " in front";
    }
    full.Destroy();
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(window) != FALSE; }, 5000))
        << "the clock did not come back when the full-screen window ended (option " << on << ")";
    EXPECT_TRUE(clock.Close());
  }
}

// Stood aside for a full-screen program, the clock still chimes but shows
// no flashing window over it; an alarm's text must be seen and shows.
TEST(FullScreen, WhileHiddenAChimeShowsNoWindowButAnAlarmShowsItsText) {
  FaketimeClock clock(L"desktop-full-chime");
  clock.WriteIni(kPlacedIni +
                 "[Other]\r\nActionGroup=2\r\n[Exit]\r\nExitwindows=0\r\n"
                 "[\x8E\x9E\x95\xF1]\r\n012Zihou=0\r\n01Zihou=0\r\n30Zihou=1\r\n30ZihouMsg=1\r\n"
                 "[Alarm]\r\nAlarmEnable1=1\r\nAlarmTime1=9:30:03\r\nTextMessage=1\r\n"
                 "[Desktop]\r\nFullScreenHide=1\r\n");
  clock.WriteMessageFile("full screen\r\n");
  const HWND window = clock.Start("2026-12-15 09:29:40");
  ASSERT_NE(window, nullptr);

  TestWindow full(MonitorRectOf(window), true);
  ASSERT_TRUE(ShowInFront(full.Handle())) << FrontWindowName(window) << " in front";
  ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(window); }, 10000));

  // The alarm comes three seconds after the half-hour chime.
  bool chimeWindow = false;
  HWND text = nullptr;
  PumpUntil(
      [&] {
        chimeWindow = chimeWindow || FindFormOf(clock.ProcessId(), L"MessageForm") != nullptr;
        text = FindFormOf(clock.ProcessId(), L"メッセージ");
        return text != nullptr;
      },
      40000);
  EXPECT_NE(text, nullptr) << "the alarm's text did not show";
  EXPECT_FALSE(chimeWindow) << "the chime's window came up over the full-screen window";
  if (text) PostMessageW(text, WM_CLOSE, 0, 0);
  full.Destroy();
  EXPECT_TRUE(clock.Close());
}

constexpr int kOtherPageIndex = 5;

class StartupBoxTest : public SettingsDialogFixture {
 protected:
  void TearDown() override {
    if (clock_) DeleteStartupValue(StartupValueNameOf(clock_->Folder()));
    SettingsDialogFixture::TearDown();
  }
  std::wstring Name() const { return StartupValueNameOf(clock_->Folder()); }
  std::wstring Data() const { return StartupValueData(clock_->Folder() + L"\\quorvel.exe"); }
  HWND Box() const { return FindDescendant(dialog_, L"Button", L"Windows の起動時に開始する"); }
  bool Ticked() const { return SendMessageW(Box(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
};

TEST_F(StartupBoxTest, TickingWritesTheRunValueAndUntickingRemovesIt) {
  StartClock(L"desktop-startup-box", kPlacedIni);
  DeleteStartupValue(Name());
  ASSERT_TRUE(ShowPage(dialog_, kOtherPageIndex));
  ASSERT_NE(Box(), nullptr);
  EXPECT_FALSE(Ticked());

  ClickCentre(Box());
  EXPECT_TRUE(WaitFor([&] { return ReadStartupValue(Name()) == Data(); }));
  EXPECT_TRUE(Ticked());
  ClickCentre(Box());
  EXPECT_TRUE(WaitFor([&] { return !ReadStartupValue(Name()).has_value(); }));
  EXPECT_FALSE(Ticked());
  EXPECT_EQ(clock_->ReadIni().find("Startup"), std::string::npos);
}

TEST_F(StartupBoxTest, AValueOfAMovedFolderShowsUntickedAndTickingWritesThisPath) {
  StartClock(L"desktop-startup-moved", kPlacedIni);
  ASSERT_TRUE(WriteStartupValue(Name(), L"\"C:\\old place\\quorvel.exe\""));
  ASSERT_TRUE(ShowPage(dialog_, kOtherPageIndex));
  ASSERT_NE(Box(), nullptr);
  EXPECT_FALSE(Ticked());
  EXPECT_EQ(ReadStartupValue(Name()), L"\"C:\\old place\\quorvel.exe\"") << "showing changed it";

  ClickCentre(Box());
  EXPECT_TRUE(WaitFor([&] { return ReadStartupValue(Name()) == Data(); }));
  EXPECT_TRUE(Ticked());
}

}  // namespace
