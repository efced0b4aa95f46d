// The alarm page of the settings dialog in the running program: an alarm set
// there fires, the alarm test shows the memo as typed, the message file is
// written at closing, and the WAV list scrolls over its longest path.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "win/support/ClockProcess.h"
#include "win/support/FaketimeClock.h"
#include "win/support/SettingsDialogDriver.h"
#include "win/support/UserInput.h"
#include "win/support/WindowQueries.h"

namespace {

constexpr int kAlarmPage = 2;
constexpr int kItemHeight = 13;

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ValueOf(const std::string& ini, const std::string& key) {
  size_t at = ini.find("\n" + key + "=");
  if (at == std::string::npos) return "<missing>";
  at += key.size() + 2;
  return ini.substr(at, ini.find_first_of("\r\n", at) - at);
}

// The time list is the list box of the page with the check marks: the one
// further left.
HWND TimeList(HWND dialog) {
  HWND first = FindDescendant(dialog, WC_LISTBOXW);
  HWND second = first ? FindWindowExW(GetParent(first), first, WC_LISTBOXW, nullptr) : nullptr;
  if (!second) return first;
  return WindowRectOf(first).left < WindowRectOf(second).left ? first : second;
}

HWND WavList(HWND dialog) {
  HWND times = TimeList(dialog);
  HWND other = FindWindowExW(GetParent(times), nullptr, WC_LISTBOXW, nullptr);
  return other == times ? FindWindowExW(GetParent(times), times, WC_LISTBOXW, nullptr) : other;
}

// A click on entry `index` of a list: on its text, or on its check mark.
void ClickEntry(HWND list, int index, bool onMark) {
  RECT client{};
  GetClientRect(list, &client);
  POINT p{onMark ? 6 : client.right / 2, index * kItemHeight + kItemHeight / 2};
  ClientToScreen(list, &p);
  ClickAt(p.x, p.y, 1);
}

// The pixel width of a text in the WAV list's font.
int TextWidth(const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ ゴシック");
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

LRESULT ExtentOf(HWND list) { return SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0); }

// The memo: the edit box of the alarm page.
HWND Memo(HWND dialog) { return FindDescendant(GetParent(TimeList(dialog)), WC_EDITW); }

HWND CloseButton(HWND dialog) { return FindDescendant(dialog, WC_BUTTONW, L"閉じる(&C)"); }

class AlarmPageTest : public SettingsDialogFixture {
 protected:
  void StartClock(const std::wstring& name, const std::string& ini = {}) {
    SettingsDialogFixture::StartClock(name, ini);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ShowPage(dialog_, kAlarmPage));
  }
  std::wstring MessageFile() const { return clock_->Folder() + L"\\Message.txt"; }
};

}  // namespace

TEST_F(AlarmPageTest, TestShowsTheMemoAsTypedAndClosingWritesIt) {
  StartClock(L"alarm-page-memo", "[Alarm]\r\nTextMessage=1\r\n[Other]\r\nActionGroup=2\r\n");
  HWND memo = Memo(dialog_);
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(GetWindowTextLengthW(memo), 0) << "no message file, yet the memo has text";
  // Typed, not saved: the test window shows it as it stands.
  SendMessageW(memo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"起きて\r\nWake up"));

  HWND test = FindDescendant(dialog_, WC_BUTTONW, L"テスト");
  ASSERT_NE(test, nullptr);
  ClickCentre(test);
  HWND box = WaitForMessageBoxOf(ProcessOf(window_), 3000);
  ASSERT_NE(box, nullptr) << "no message for a test without a selection";
  EXPECT_NE(ChildTexts(box).find(L"テストする時間項目を選択してください"), std::wstring::npos);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitGone(box, 3000));

  ClickEntry(TimeList(dialog_), 0, false);
  ClickCentre(test);
  HWND text = WaitForFormOf(ProcessOf(window_), L"メッセージ", 5000);
  ASSERT_NE(text, nullptr) << "no text message window";
  HWND shown = FindDescendant(text, WC_EDITW);
  // Another process's edit keeps its text itself: ask it.
  wchar_t buffer[64] = {};
  WaitFor([&] { return SendMessageW(shown, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer)) > 0; });
  EXPECT_EQ(std::wstring(buffer), L"起きて\r\nWake up");

  ClickCentre(CloseButton(dialog_));
  ASSERT_TRUE(WaitGone(dialog_, 3000));
  // Code page 932, CR LF after each line.
  EXPECT_EQ(ReadBytes(MessageFile()), "\x8B\x4E\x82\xAB\x82\xC4\r\nWake up\r\n");
}

TEST_F(AlarmPageTest, WavListScrollsOverItsLongestPathPlus100) {
  const std::string longPath = "C:\\Windows\\Media\\a rather long folder name\\chimes\\alarm.wav";
  StartClock(L"alarm-page-wav", "[Alarm]\r\nWaveFileName2=" + longPath + "\r\nWaveFileName4=C:\\a.wav\r\n");
  HWND wavs = WavList(dialog_);
  ASSERT_NE(wavs, nullptr);
  const std::wstring widePath(longPath.begin(), longPath.end());
  EXPECT_EQ(ExtentOf(wavs), TextWidth(widePath) + 100);

  // Deleting the longest leaves the next.
  ClickEntry(wavs, 1, false);
  ClickCentre(FindDescendant(dialog_, WC_BUTTONW, L"Wav削除"));
  EXPECT_TRUE(WaitFor([&] { return ExtentOf(wavs) == TextWidth(L"C:\\a.wav") + 100; }))
      << "extent " << ExtentOf(wavs);

  // Adding a file through the chooser, as a user types its name.
  const std::wstring added = clock_->Folder() + L"\\a sound with a longer name than before.wav";
  std::ofstream(std::filesystem::path(added), std::ios::binary) << "RIFF";
  ClickEntry(wavs, 3, false);
  ClickCentre(FindDescendant(dialog_, WC_BUTTONW, L"Wａｖ追加"));
  HWND chooser = WaitForMessageBoxOf(ProcessOf(window_), 5000);
  ASSERT_NE(chooser, nullptr) << "no file chooser";
  HWND name = FindDescendant(chooser, WC_EDITW);
  ASSERT_NE(name, nullptr);
  SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(added.c_str()));
  PostMessageW(chooser, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitGone(chooser, 5000));
  EXPECT_TRUE(WaitFor([&] { return ExtentOf(wavs) == TextWidth(added) + 100; }))
      << "extent " << ExtentOf(wavs) << ", expected " << TextWidth(added) + 100;
}

TEST_F(AlarmPageTest, ReadOnlyMessageFileIsReportedAndTheClockTicksAgain) {
  StartClock(L"alarm-page-readonly");
  const std::string old = "old text\r\n";
  std::ofstream(std::filesystem::path(MessageFile()), std::ios::binary) << old;
  SetFileAttributesW(MessageFile().c_str(), FILE_ATTRIBUTE_READONLY);
  // The dialog read no file when it opened; the memo's text replaces it.
  HWND memo = Memo(dialog_);
  SendMessageW(memo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"new text"));

  EXPECT_FALSE(Ticks(window_));
  ClickCentre(CloseButton(dialog_));
  HWND box = WaitForMessageBoxOf(ProcessOf(window_), 5000);
  ASSERT_NE(box, nullptr) << "the refused write was not reported";
  EXPECT_NE(ChildTexts(box).find(MessageFile()), std::wstring::npos) << "the message names no file";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitGone(dialog_, 6000));
  EXPECT_EQ(ReadBytes(MessageFile()), old);
  EXPECT_TRUE(Ticks(window_)) << "the clock does not tick after closing";
  SetFileAttributesW(MessageFile().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(AlarmSetInTheDialog, FiresAtItsTimeAndIsSaved) {
  FaketimeClock clock(L"alarm-page-fire");
  clock.WriteIni("[Alarm]\r\nTextMessage=1\r\n[Other]\r\nActionGroup=2\r\n[Exit]\r\nExitwindows=0\r\n");
  clock.WriteMessageFile("Alarm!\r\n");
  HWND window = clock.Start("2026-12-15 06:59:20");
  ASSERT_NE(window, nullptr);
  PlaceClock(window);
  Xdotool("mousemove 900 700");
  HWND dialog = OpenSettings(window);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ShowPage(dialog, kAlarmPage));

  // Entry 1 holds the moment the settings were read, about 6:59:2x; the
  // hour one up and the minute one up (it wraps within the hour) make it
  // 7:00:2x.
  HWND times = TimeList(dialog);
  ClickEntry(times, 0, false);
  HWND picker = FindDescendant(dialog, DATETIMEPICK_CLASSW);
  ASSERT_NE(picker, nullptr);
  const RECT p = WindowRectOf(picker);
  ClickAt(p.left + 4, (p.top + p.bottom) / 2, 1);
  Xdotool("key Up Right Up");  // minutes wrap within the hour
  ClickEntry(times, 0, true);
  ClickCentre(CloseButton(dialog));
  ASSERT_TRUE(WaitGone(dialog, 3000));

  HWND text = WaitForFormOf(clock.ProcessId(), L"メッセージ", 90000);
  EXPECT_NE(text, nullptr) << "the alarm set in the dialog did not fire";
  ASSERT_TRUE(clock.Close());
  const std::string ini = clock.ReadIni();
  EXPECT_EQ(ValueOf(ini, "AlarmEnable1"), "1");
  EXPECT_EQ(ValueOf(ini, "AlarmTime1").substr(0, 5), "7:00:") << ValueOf(ini, "AlarmTime1");
}
