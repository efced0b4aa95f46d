// The clock driven with the mouse and keyboard on the X display, as a user
// would: popup menu, dragging, pinning, the tray icon and the z-order.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "win/support/ClockProcess.h"
#include "win/support/UserInput.h"
#include "win/support/WindowQueries.h"

namespace {

// Menu entries in order, separators not counted.
enum MenuEntry { kTray, kTemae, kTouka, kKousin, kNonMove, kCustom, kLogOff, kReboot, kExitWindow,
                 kVersion, kExit };

class TrayMenuTest : public ::testing::Test {
 protected:
  void StartClock(const std::wstring& name, const std::string& ini = {}) {
    clock_ = std::make_unique<ClockProcess>(name);
    if (!ini.empty()) clock_->WriteIni(ini);
    window_ = clock_->Start();
    ASSERT_NE(window_, nullptr);
    Xdotool("mousemove 600 600");
  }
  RECT Rect() const { return WindowRectOf(window_); }
  // The clock's centre lies on both hands at any time.
  POINT Centre() const {
    RECT r = Rect();
    return {r.left + 100, r.top + 100};
  }
  void Choose(MenuEntry entry) {
    POINT c = Centre();
    ASSERT_NE(RightClickForMenu(c.x, c.y), nullptr);
    ChooseMenuEntry(entry);
  }
  bool Topmost() const { return (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

  std::unique_ptr<ClockProcess> clock_;
  HWND window_ = nullptr;
};

std::string ValueOf(const std::string& ini, const std::string& key) {
  size_t at = ini.find("\n" + key + "=");
  if (at == std::string::npos) return "<missing>";
  at += key.size() + 2;
  return ini.substr(at, ini.find_first_of("\r\n", at) - at);
}

}  // namespace

TEST_F(TrayMenuTest, RightClickOpensTheMenuAtThePointer) {
  StartClock(L"menu");
  POINT c = Centre();
  HWND popup = RightClickForMenu(c.x, c.y);
  ASSERT_NE(popup, nullptr);
  const RECT r = WindowRectOf(popup);
  EXPECT_GE(r.left, c.x - 1);
  EXPECT_GE(r.top, c.y - 1);
  Xdotool("key Escape");
}

TEST_F(TrayMenuTest, DraggingMovesTheClockUntilItIsPinned) {
  StartClock(L"drag");
  POINT c = Centre();
  DragBy(c.x, c.y, 100, 80);
  RECT moved = Rect();
  EXPECT_EQ(moved.left, 100);
  EXPECT_EQ(moved.top, 80);

  Choose(kNonMove);
  c = Centre();
  DragBy(c.x, c.y, 100, 80);
  RECT pinned = Rect();
  EXPECT_EQ(pinned.left, 100);
  EXPECT_EQ(pinned.top, 80);

  ASSERT_TRUE(clock_->Close());
  std::string ini = clock_->ReadIni();
  EXPECT_EQ(ValueOf(ini, "Move"), "1");
  EXPECT_EQ(ValueOf(ini, "Left"), "100");
  EXPECT_EQ(ValueOf(ini, "Top"), "80");
}

TEST_F(TrayMenuTest, TrayHidesTheClockAndAClickOnTheIconBringsItBack) {
  StartClock(L"tray");
  Choose(kTray);
  for (int i = 0; i < 30 && IsWindowVisible(window_); ++i) Sleep(100);
  ASSERT_FALSE(IsWindowVisible(window_));

  // Wine's tray is a window of its own at the top left of the X screen;
  // the clock's icon is the only one in it.
  Xdotool("search --name \"Wine System Tray\" mousemove --window %1 10 10");
  Xdotool("click 1");
  for (int i = 0; i < 30 && !IsWindowVisible(window_); ++i) Sleep(100);
  EXPECT_TRUE(IsWindowVisible(window_));

  ASSERT_TRUE(clock_->Close());
  EXPECT_EQ(ValueOf(clock_->ReadIni(), "Tray"), "0");
}

TEST_F(TrayMenuTest, TrayIconComesBackWhenTheTaskbarIsCreatedAgain) {
  StartClock(L"taskbar");
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = window_;
  data.uID = 1006;
  // A restarted shell has forgotten every icon.
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &data));
  SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  Sleep(1000);
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data)) << "the clock added its icon again";
}

// Whether `upper` lies above `lower` in the z-order of top-level windows.
bool Above(HWND upper, HWND lower) {
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == upper) return true;
    if (w == lower) return false;
  }
  return false;
}

// Another program's window comes to the front, as when the user clicks it.
void BringToFront(HWND other) {
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Sleep(300);
}

TEST_F(TrayMenuTest, TemaeSwitchesBetweenAboveAndBehindOtherWindowsAndIsSaved) {
  StartClock(L"temae");
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 90,
                               300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  BringToFront(other);
  EXPECT_TRUE(Topmost());
  EXPECT_TRUE(Above(window_, other)) << "in front by default";

  Choose(kTemae);
  BringToFront(other);
  EXPECT_FALSE(Topmost());
  EXPECT_TRUE(Above(other, window_)) << "behind once switched off";

  Choose(kTemae);
  BringToFront(other);
  EXPECT_TRUE(Topmost());
  EXPECT_TRUE(Above(window_, other)) << "in front again";

  Choose(kTemae);
  Choose(kExit);
  ASSERT_TRUE(clock_->WaitExit(10000));
  DestroyWindow(other);
  std::string ini = clock_->ReadIni();
  EXPECT_EQ(ValueOf(ini, "\x8e\xe8\x91\x4f"), "0");
  EXPECT_EQ(ValueOf(ini, "Move"), "0");
  EXPECT_EQ(ValueOf(ini, "Tray"), "0");
}

TEST_F(TrayMenuTest, SessionCommandsAskFirstAndCancelLeavesTheClockRunning) {
  StartClock(L"session");
  const DWORD pid = ProcessOf(window_);
  const struct {
    MenuEntry entry;
    const wchar_t* prompt;
  } kCommands[] = {{kLogOff, L"Windowsをログオフしますか？"},
                   {kReboot, L"Windowsを再起動しますか？"},
                   {kExitWindow, L"Windowsをシャットダウンしますか？"}};
  for (const auto& command : kCommands) {
    Choose(command.entry);
    HWND box = WaitForMessageBoxOf(pid, 10000);
    ASSERT_NE(box, nullptr) << "no prompt for entry " << command.entry;
    wchar_t caption[64] = {};
    GetWindowTextW(box, caption, 64);
    EXPECT_STREQ(caption, L"Quorvel");
    EXPECT_NE(ChildTexts(box).find(command.prompt), std::wstring::npos);
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    for (int i = 0; i < 50 && IsWindow(box); ++i) Sleep(100);
    EXPECT_TRUE(clock_->Running());
    EXPECT_TRUE(IsWindowVisible(window_));
  }
}

namespace {

int VisiblePopupMenus() {
  int count = 0;
  EnumWindows(
      [](HWND w, LPARAM counter) -> BOOL {
        if (ClassOf(w) == L"#32768" && IsWindowVisible(w)) ++*reinterpret_cast<int*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace

// Clicks on the icon queue up while the clock is busy (the splash, an
// alarm); the first opens the menu, the rest must not stack more on it.
TEST_F(TrayMenuTest, QueuedTrayClicksOpenOneMenu) {
  StartClock(L"menu-once");
  constexpr UINT kTrayNotify = WM_APP + 100;
  for (int i = 0; i < 6; ++i) PostMessageW(window_, kTrayNotify, 1006, WM_RBUTTONUP);
  for (DWORD waited = 0; waited < 10000 && !OpenPopupMenu(); waited += 100) Sleep(100);
  ASSERT_NE(OpenPopupMenu(), nullptr) << "no menu at the clicks";
  // Give the queued clicks every chance to open more.
  Sleep(2000);
  EXPECT_EQ(VisiblePopupMenus(), 1);
  POINT c = Centre();
  ClickAt(c.x, c.y, 3);
  Sleep(1000);
  EXPECT_LE(VisiblePopupMenus(), 1);
  Xdotool("key Escape");
  for (DWORD waited = 0; waited < 5000 && OpenPopupMenu(); waited += 100) Sleep(100);
  Xdotool("key Escape");
}
