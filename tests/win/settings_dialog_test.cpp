// The settings dialog of the running program, opened and used with the
// mouse and keyboard as a user would; the clock's window shape shows what
// each change did.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "win/support/ClockProcess.h"
#include "win/support/FaketimeClock.h"
#include "win/support/SettingsDialogDriver.h"
#include "win/support/UserInput.h"
#include "win/support/WindowQueries.h"

namespace {

class SettingsDialogTest : public SettingsDialogFixture {
 protected:
  void ShowPage(int index) { ASSERT_TRUE(::ShowPage(dialog_, index)); }
};

}  // namespace

TEST_F(SettingsDialogTest, OpensCentredWithItsSixPagesOnTheFirst) {
  StartClock(L"dialog-frame");
  RECT client{};
  GetClientRect(dialog_, &client);
  EXPECT_EQ(client.right, 377);
  EXPECT_EQ(client.bottom, 249);
  const RECT r = WindowRectOf(dialog_);
  EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  EXPECT_EQ(GetWindowLongW(dialog_, GWL_STYLE) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);

  HWND tabs = FindDescendant(dialog_, WC_TABCONTROLW);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
  ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 6);
  // Tab captions live in the dialog's process; the first page's controls
  // show, the second's are made when its tab is first shown.
  HWND byou = FindDescendant(dialog_, WC_BUTTONW, L"秒を表示");
  ASSERT_NE(byou, nullptr);
  EXPECT_TRUE(IsWindowVisible(byou));
  EXPECT_EQ(FindDescendant(dialog_, WC_BUTTONW, L"背景を付ける"), nullptr);
  HWND label = FindDescendant(dialog_, WC_STATICW, L"TimeLabel");
  EXPECT_NE(label, nullptr) << "the status clock wrote before its first second";

  ShowPage(1);
  HWND back = FindDescendant(dialog_, WC_BUTTONW, L"背景を付ける");
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(IsWindowVisible(byou));
  EXPECT_TRUE(IsWindowVisible(back));
  ShowPage(0);
  EXPECT_TRUE(IsWindowVisible(byou));
  EXPECT_FALSE(IsWindowVisible(back));
}

TEST_F(SettingsDialogTest, TrackBarsReshapeTheClockAtOnce) {
  StartClock(L"dialog-bars");
  const std::vector<HWND> lengths = TrackBars(dialog_, 1, 50);
  ASSERT_EQ(lengths.size(), 2u);
  HWND large = lengths[0];
  EXPECT_EQ(SendMessageW(large, TBM_GETPOS, 0, 0), 50);
  EXPECT_EQ(SendMessageW(lengths[1], TBM_GETPOS, 0, 0), 34);  // 0.35f x 100, truncated

  const std::vector<char> before = ShapeOf(window_);
  SetForegroundWindow(dialog_);
  ClickCentre(large);  // takes the focus, and a page step toward the click
  Xdotool("key Left Left Left");
  EXPECT_TRUE(WaitFor([&] { return ShapeOf(window_) != before; }))
      << "the minute hand's length did not change the shape";
  EXPECT_LT(SendMessageW(large, TBM_GETPOS, 0, 0), 50);

  ShowPage(1);
  const std::vector<HWND> sizes = TrackBars(dialog_, 50, 1000);
  ASSERT_EQ(sizes.size(), 1u);
  const RECT old = WindowRectOf(window_);
  // A drag ends with the bar at its new place and a scroll notice to its
  // parent; the program reads the bar's position as it does for a drag.
  SendMessageW(sizes[0], TBM_SETPOS, TRUE, 300);
  SendMessageW(GetParent(sizes[0]), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 300),
               reinterpret_cast<LPARAM>(sizes[0]));
  RECT client{};
  GetClientRect(window_, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 300);
  const RECT now = WindowRectOf(window_);
  EXPECT_EQ(now.left, old.left);
  EXPECT_EQ(now.top, old.top);
  RECT box{};
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  GetWindowRgn(window_, rgn);
  GetRgnBox(rgn, &box);
  DeleteObject(rgn);
  EXPECT_GT(box.right, 250) << "the shape was not rebuilt at the new size";
}

TEST_F(SettingsDialogTest, UncheckingTheSecondRemovesItsMarker) {
  // The marker never joins the shape: it shows over the dot it covers.
  const COLORREF marker = RGB(128, 0, 255);
  StartClock(L"dialog-second", "[Color]\r\nColor3=" + std::to_string(marker) + "\r\n");
  HWND byou = FindDescendant(dialog_, WC_BUTTONW, L"秒を表示");
  ASSERT_NE(byou, nullptr);
  EXPECT_EQ(SendMessageW(byou, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_GT(PixelsOf(window_, marker), 0);
  ClickCentre(byou);
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(byou, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
  EXPECT_TRUE(WaitFor([&] { return PixelsOf(window_, marker) == 0; }))
      << "the second marker is still drawn";
}

TEST_F(SettingsDialogTest, ColourChooserChangesTheClockOnlyWhenConfirmed) {
  StartClock(L"dialog-colour");
  HWND button = FindDescendant(dialog_, WC_BUTTONW, L"長針の色");
  ASSERT_NE(button, nullptr);
  // No part of the default clock has this colour.
  const COLORREF orange = RGB(255, 128, 0);
  ASSERT_EQ(PixelsOf(window_, orange), 0);
  ClickCentre(button);
  HWND chooser = WaitForMessageBoxOf(ProcessOf(window_), 5000);
  ASSERT_NE(chooser, nullptr) << "no colour chooser";
  PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitGone(chooser, 3000));
  Sleep(300);
  EXPECT_EQ(PixelsOf(window_, orange), 0);
  EXPECT_EQ(PixelsOf(button, orange), 0);

  ClickCentre(button);
  chooser = WaitForMessageBoxOf(ProcessOf(window_), 5000);
  ASSERT_NE(chooser, nullptr);
  // The chooser's red, green and blue fields, as a user types them.
  const struct {
    int id;
    const wchar_t* value;
  } fields[] = {{706, L"255"}, {707, L"128"}, {708, L"0"}};
  for (const auto& f : fields) {
    HWND edit = GetDlgItem(chooser, f.id);
    ASSERT_NE(edit, nullptr);
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(f.value));
  }
  PostMessageW(chooser, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitGone(chooser, 3000));
  EXPECT_TRUE(WaitFor([&] { return PixelsOf(window_, orange) > 0; }))
      << "the minute hand is not orange";
  EXPECT_TRUE(WaitFor([&] { return PixelsOf(button, orange) > 0; }))
      << "the button's caption is not orange";
}

TEST_F(SettingsDialogTest, OneDialogAtATime) {
  StartClock(L"dialog-once");
  EXPECT_EQ(OpenSettings(window_), dialog_);
  EXPECT_EQ(CountFormsOf(ProcessOf(window_), L"設定"), 1);
  HWND close = FindDescendant(dialog_, WC_BUTTONW, L"閉じる(&C)");
  ASSERT_NE(close, nullptr);
  ClickCentre(close);
  EXPECT_TRUE(WaitGone(dialog_, 3000));
  dialog_ = OpenSettings(window_);
  EXPECT_NE(dialog_, nullptr) << "no new dialog after the first closed";
}

// Chimes every hour with their window, sound none.
const std::string kChimeIni =
    "[\x8E\x9E\x95\xF1]\r\n012Zihou=1\r\n012ZihouMsg=1\r\n01Zihou=1\r\n01ZihouMsg=1\r\n";

TEST(SettingsDialogTimer, NoChimeWhileOpenAndTheClockTicksAfterClosing) {
  FaketimeClock clock(L"dialog-chime");
  clock.WriteIni(kChimeIni);
  HWND window = clock.Start("2026-12-15 11:59:40");
  ASSERT_NE(window, nullptr);
  PlaceClock(window);
  Xdotool("mousemove 900 700");
  HWND dialog = OpenSettings(window);
  ASSERT_NE(dialog, nullptr);

  HWND label = FindDescendant(dialog, WC_STATICW, L"TimeLabel");
  ASSERT_NE(label, nullptr);
  // Past 12:00:00 with the dialog open.
  Sleep(25000);
  EXPECT_EQ(CountFormsOf(clock.ProcessId(), L"MessageForm"), 0) << "a chime window opened";
  EXPECT_FALSE(Ticks(window)) << "the clock ticked while the dialog was open";
  wchar_t status[64] = {};
  GetWindowTextW(label, status, 64);
  EXPECT_NE(std::wstring(status).find(L"12:00:"), std::wstring::npos) << "status: " << status;

  HWND close = FindDescendant(dialog, WC_BUTTONW, L"閉じる(&C)");
  ASSERT_NE(close, nullptr);
  ClickCentre(close);
  EXPECT_TRUE(WaitGone(dialog, 3000));
  EXPECT_TRUE(Ticks(window)) << "the clock does not tick after closing";
  EXPECT_TRUE(clock.Close());
}

// Page "その他" with the keyboard: a zone chosen from the list moves the
// hands at once, and the snooze typed into its box is kept.
TEST_F(SettingsDialogTest, AZoneChosenMovesTheHandsAndTheSnoozeIsKept) {
  StartClock(L"dialog-zone", "[Visible]\r\nByouVisible=0\r\n");
  ShowPage(5);
  HWND zones = FindDescendant(dialog_, WC_COMBOBOXW);
  ASSERT_NE(zones, nullptr);
  HWND snooze = FindDescendant(dialog_, WC_EDITW);
  ASSERT_NE(snooze, nullptr);
  const std::vector<char> before = ShapeOf(window_);

  // The last zone of the list is not the computer's (UTC here): the
  // clock's hands go elsewhere.
  ClickCentre(zones);
  Xdotool("key End Return");
  EXPECT_TRUE(WaitFor([&] { return ShapeOf(window_) != before; }));
  Xdotool("key Tab ctrl+a 4 5");

  ClickCentre(FindDescendant(dialog_, WC_BUTTONW, L"閉じる(&C)"));
  ASSERT_TRUE(WaitGone(dialog_, 5000));
  ASSERT_TRUE(clock_->Close());
  const std::string ini = clock_->ReadIni();
  const size_t zone = ini.find("[Desktop]\r\nTimeZone=");
  ASSERT_NE(zone, std::string::npos) << ini;
  EXPECT_NE(ini.substr(zone, 30), "[Desktop]\r\nTimeZone=\r\n");
  EXPECT_NE(ini.find("Snooze=45\r\n"), std::string::npos);
  clock_.reset();
}

