// Alarms and chimes of the running program, at moments set from outside:
// each case starts the clock a few seconds before an alarm or a chime and
// looks at what the user would see then.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "win/support/ClockProcess.h"
#include "win/support/FaketimeClock.h"
#include "win/support/ScreenCapture.h"
#include "win/support/UserInput.h"
#include "win/support/WindowQueries.h"

namespace {

// A Wine start takes a few seconds, and over ten on a machine whose cores
// are busy: the clock starts this long before the moment a case waits
// for, so that it is up and has been seen as it was before that moment.
constexpr int kLeadSeconds = 15;
// How long a case waits for its alarm or chime once the clock is up.
constexpr DWORD kEventWaitMs = (kLeadSeconds + 5) * 1000;

// Local time on a day of the test's choosing, `lead` seconds before
// hh:mm:00.
std::string MomentBefore(int hour, int minute, int lead) {
  const int seconds = hour * 3600 + minute * 60 - lead;
  char text[32];
  std::snprintf(text, sizeof text, "2026-12-15 %02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// Shift-JIS section name 時報.
const std::string kZihouSection = "[\x8E\x9E\x95\xF1]\r\n";

struct AlarmSetup {
  const char* times[3];  // armed slots, in order; null ends the list
  int action;            // ActionGroup: 0 shake, 1 stretch, 2 none
  bool textMessage;
  int clientHeight;  // the width is 200
};

// Alarms as given, chimes off, and never a session ending.
std::string AlarmIni(const AlarmSetup& setup) {
  std::string ini =
      "[Size]\r\nClientWidth=200\r\nClientHeight=" + std::to_string(setup.clientHeight) + "\r\n" +
      "[Other]\r\nActionGroup=" + std::to_string(setup.action) + "\r\n" +
      "[Exit]\r\nExitwindows=0\r\n" + kZihouSection +
      "012Zihou=0\r\n01Zihou=0\r\n30Zihou=0\r\n[Alarm]\r\n";
  for (int slot = 0; slot < 3 && setup.times[slot]; ++slot) {
    const std::string n = std::to_string(slot + 1);
    ini += "AlarmEnable" + n + "=1\r\nAlarmTime" + n + "=" + setup.times[slot] + "\r\n";
  }
  ini += std::string("TextMessage=") + (setup.textMessage ? "1" : "0") + "\r\n";
  return ini;
}

// The window's region box, in window coordinates; empty when it has none.
RECT RegionBox(HWND w) {
  RECT box{};
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(w, rgn) != ERROR) GetRgnBox(rgn, &box);
  DeleteObject(rgn);
  return box;
}

// A point of the window (window coordinates) well inside its region, so
// that a pixel or a click there is unambiguous; (-1, -1) if none.
POINT PointInside(HWND w) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  POINT found{-1, -1};
  if (GetWindowRgn(w, rgn) != ERROR) {
    RECT box{};
    GetRgnBox(rgn, &box);
    for (int y = box.top; y < box.bottom && found.x < 0; ++y) {
      for (int x = box.left; x < box.right && found.x < 0; ++x) {
        bool solid = true;
        for (int d = -3; d <= 3 && solid; ++d) {
          solid = PtInRegion(rgn, x + d, y) && PtInRegion(rgn, x, y + d);
        }
        if (solid) found = {x, y};
      }
    }
  }
  DeleteObject(rgn);
  return found;
}

std::wstring MemoTextOf(HWND textWindow) {
  HWND memo = FindWindowExW(textWindow, nullptr, L"Edit", nullptr);
  wchar_t text[512] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(memo, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000,
                      &copied);
  return text;
}

bool WaitGone(HWND w, DWORD timeoutMs) {
  for (DWORD waited = 0; IsWindow(w); waited += 50) {
    if (waited >= timeoutMs) return false;
    Sleep(50);
  }
  return true;
}

// Each line end of the file, and a line in the ANSI code page.
const char kMessageBytes[] =
    "CR LF line\r\nLF line\nCR line\r"
    "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57\r\n";
const wchar_t kMemoText[] = L"CR LF line\r\nLF line\r\nCR line\r\n日本語のメッセージ";

}  // namespace

TEST(AlarmAtSetMoment, TextMessageShowsTheFileAndShakeLeavesClockInPlace) {
  FaketimeClock clock(L"alarm-shake");
  clock.WriteIni(AlarmIni({{"7:00:00"}, 0, true, 200}));
  clock.WriteMessageFile(kMessageBytes);
  HWND w = clock.Start(MomentBefore(7, 0, kLeadSeconds));
  ASSERT_NE(w, nullptr) << "the clock did not come up on this prefix and display";
  const RECT before = WindowRectOf(w);

  HWND text = WaitForFormOf(clock.ProcessId(), L"メッセージ", kEventWaitMs);
  ASSERT_NE(text, nullptr) << "no text message window at the alarm";
  // The shake follows at once: every move goes 0 to 19 pixels down or to
  // the right, and the clock ends where it began.
  bool moved = false;
  for (DWORD start = GetTickCount(); GetTickCount() - start < 800;) {
    const RECT now = WindowRectOf(w);
    const int dx = now.left - before.left;
    const int dy = now.top - before.top;
    moved = moved || dx != 0 || dy != 0;
    EXPECT_TRUE(dx >= 0 && dx < 20 && dy >= 0 && dy < 20) << dx << ", " << dy;
    if (dx < 0 || dx >= 20 || dy < 0 || dy >= 20) break;
  }
  ASSERT_TRUE(clock.Answers(10000));
  EXPECT_TRUE(moved) << "the clock never left its place";
  EXPECT_TRUE(WindowRectOf(w) == before);
  EXPECT_EQ(MemoTextOf(text), kMemoText);

  // The pause after the alarm carries the next tick past its second.
  Sleep(1500);
  EXPECT_EQ(CountFormsOf(clock.ProcessId(), L"メッセージ"), 1) << "the alarm fired twice";
  EXPECT_TRUE(clock.Close());
}

TEST(AlarmAtSetMoment, StretchLeavesClockSquareAtItsOldWidthAndReshaped) {
  FaketimeClock clock(L"alarm-stretch");
  clock.WriteIni(AlarmIni({{"7:00:00"}, 1, false, 160}));
  HWND w = clock.Start(MomentBefore(7, 0, kLeadSeconds));
  ASSERT_NE(w, nullptr) << "the clock did not come up on this prefix and display";
  const SIZE before = ClientSizeOf(w);
  ASSERT_EQ(before.cx, 200);
  ASSERT_EQ(before.cy, 160);
  const RECT shapeBefore = RegionBox(w);

  bool stretched = false;
  for (DWORD start = GetTickCount(); !stretched && GetTickCount() - start < kEventWaitMs;) {
    const SIZE now = ClientSizeOf(w);
    stretched = now.cx != before.cx || now.cy != before.cy;
  }
  ASSERT_TRUE(stretched) << "no stretch at the alarm";
  ASSERT_TRUE(clock.Answers(10000));
  const SIZE after = ClientSizeOf(w);
  EXPECT_EQ(after.cx, 200);
  EXPECT_EQ(after.cy, 200);
  const RECT shape = RegionBox(w);
  EXPECT_FALSE(IsRectEmpty(&shape)) << "the clock has no shape";
  EXPECT_FALSE(shape == shapeBefore) << "the shape was not rebuilt at the new size";
  EXPECT_LE(shape.right, 200);
  EXPECT_LE(shape.bottom, 200);
  EXPECT_TRUE(clock.Close());
}

// One clock meets three alarms: the first two find a file it cannot show,
// the third a good one, which it shows only if it kept running.
TEST(AlarmAtSetMoment, UnshowableMessageFileIsReportedAndClockRunsOn) {
  struct Step {
    const char* name;
    std::string fileBytes;   // empty: no file
    const wchar_t* boxSays;  // null: the text window opens
  };
  const Step steps[] = {
      {"missing file", "", L"メッセージファイルを読み込めません"},
      {"file beyond 64 KiB", std::string(65536, 'a'), L"メッセージファイルが大きすぎます"},
      {"good file after both", kMessageBytes, nullptr},
  };
  FaketimeClock clock(L"alarm-badfile");
  clock.WriteIni(AlarmIni({{"7:00:00", "7:00:06", "7:00:12"}, 2, true, 200}));
  HWND w = clock.Start(MomentBefore(7, 0, kLeadSeconds));
  ASSERT_NE(w, nullptr) << "the clock did not come up on this prefix and display";

  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.fileBytes.empty()) {
      clock.DeleteMessageFile();
    } else {
      clock.WriteMessageFile(step.fileBytes);
    }
    if (step.boxSays) {
      HWND box = WaitForMessageBoxOf(clock.ProcessId(), kEventWaitMs);
      ASSERT_NE(box, nullptr) << "no message box at the alarm";
      EXPECT_NE(ChildTexts(box).find(step.boxSays), std::wstring::npos);
      EXPECT_EQ(FindFormOf(clock.ProcessId(), L"メッセージ"), nullptr);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      ASSERT_TRUE(WaitGone(box, 5000));
    } else {
      HWND text = WaitForFormOf(clock.ProcessId(), L"メッセージ", kEventWaitMs);
      ASSERT_NE(text, nullptr) << "the clock stopped after the failures";
      EXPECT_EQ(MemoTextOf(text), kMemoText);
    }
  }
  EXPECT_TRUE(clock.Close());
}

// "スヌーズ" on the alarm's message closes it; the message comes again
// when the snooze's minute has passed, and not before.
TEST(AlarmAtSetMoment, SnoozeBringsTheMessageBackAfterItsMinutes) {
  FaketimeClock clock(L"alarm-snooze");
  clock.WriteIni(AlarmIni({{"7:00:00"}, 2, true, 200}) + "[Desktop]\r\nSnooze=1\r\n");
  clock.WriteMessageFile(kMessageBytes);
  ASSERT_NE(clock.Start(MomentBefore(7, 0, kLeadSeconds)), nullptr)
      << "the clock did not come up on this prefix and display";
  HWND text = WaitForFormOf(clock.ProcessId(), L"メッセージ", kEventWaitMs);
  ASSERT_NE(text, nullptr) << "no text message window at the alarm";
  HWND snooze = FindWindowExW(text, nullptr, L"Button", L"スヌーズ");
  ASSERT_NE(snooze, nullptr) << "no スヌーズ beside OK";
  ASSERT_TRUE(clock.Answers(10000));

  RECT r = WindowRectOf(snooze);
  ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2, 1);
  ASSERT_TRUE(WaitGone(text, 10000)) << "スヌーズ left the window open";
  const DWORD snoozed = GetTickCount();
  // The clock runs in real time: the minute is up 60 s after the click.
  // A busy clock is late, never early.
  constexpr DWORD kEarlyMs = 57000;
  while (GetTickCount() - snoozed < kEarlyMs) {
    ASSERT_EQ(FindFormOf(clock.ProcessId(), L"メッセージ"), nullptr)
        << "the alarm came back after " << (GetTickCount() - snoozed) << " ms";
    Sleep(200);
  }
  HWND again = WaitForFormOf(clock.ProcessId(), L"メッセージ", 30000);
  ASSERT_NE(again, nullptr) << "the snoozed alarm did not come back";
  EXPECT_EQ(MemoTextOf(again), kMemoText);
  EXPECT_NE(FindWindowExW(again, nullptr, L"Button", L"スヌーズ"), nullptr) << "it snoozes again";
  EXPECT_TRUE(clock.Close());
}

// The chime's message window, found by its caption: the splash window
// lingers for a moment after the first show, and no other window may be
// taken for it.
constexpr wchar_t kMessageCaption[] = L"MessageForm";

namespace {

int MessageBoxesOf(DWORD pid) {
  int count = 0;
  HWND box = nullptr;
  while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
    if (ProcessOf(box) == pid && IsWindowVisible(box)) ++count;
  }
  return count;
}

// `slots` alarms at `time`, text messages on, no effect, the half-hour
// chime with its window, and never a session ending.
std::string SameTimeAlarmsIni(int slots, const std::string& time) {
  std::string ini = "[Other]\r\nActionGroup=2\r\n[Exit]\r\nExitwindows=0\r\n" + kZihouSection +
                    "012Zihou=0\r\n01Zihou=0\r\n30Zihou=1\r\n30ZihouMsg=1\r\n[Alarm]\r\n";
  for (int slot = 1; slot <= slots; ++slot) {
    const std::string n = std::to_string(slot);
    ini += "AlarmEnable" + n + "=1\r\nAlarmTime" + n + "=" + time + "\r\n";
  }
  return ini + "TextMessage=1\r\n";
}

}  // namespace

// A box about the message file is left unattended: the clock goes on
// behind it, strikes the next chime, and a second alarm of the same cause
// adds no second box.
TEST(AlarmAtSetMoment, AnUnattendedBoxLeavesTheClockRunning) {
  FaketimeClock clock(L"alarm-box-runs");
  clock.WriteIni(SameTimeAlarmsIni(1, "9:29:56") + "AlarmEnable2=1\r\nAlarmTime2=9:29:58\r\n");
  clock.DeleteMessageFile();
  HWND w = clock.Start(MomentBefore(9, 30, kLeadSeconds));
  ASSERT_NE(w, nullptr) << "the clock did not come up on this prefix and display";

  const HWND box = WaitForMessageBoxOf(clock.ProcessId(), 2 * kEventWaitMs);
  ASSERT_NE(box, nullptr) << "no box at the alarm";
  const HWND chime = WaitForFormOf(clock.ProcessId(), kMessageCaption, 2 * kEventWaitMs);
  EXPECT_NE(chime, nullptr) << "the chime after the box did not come";
  EXPECT_TRUE(IsWindow(box) && IsWindowVisible(box)) << "the box went by itself";
  EXPECT_EQ(MessageBoxesOf(clock.ProcessId()), 1);

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitGone(box, 5000));
  EXPECT_TRUE(clock.Close());
}

// Posts a close to the clock and waits until its process is gone; returns
// how long that took, or 0 if it did not end. `most` gets the largest
// number of text windows seen meanwhile.
DWORD CloseAndTime(const FaketimeClock& clock, HWND w, int& most) {
  PostMessageW(w, WM_CLOSE, 0, 0);
  const DWORD start = GetTickCount();
  while (clock.Running() && GetTickCount() - start < 20000) {
    most = std::max(most, CountFormsOf(clock.ProcessId(), L"メッセージ"));
    Sleep(20);
  }
  return clock.Running() ? 0 : GetTickCount() - start;
}

// Closing the clock while five alarms of one second run: the sequence
// ends there, no text window opens after it, and the program ends as soon
// as one whose single alarm is over (Wine takes seconds to end either),
// saving its settings.
TEST(AlarmAtSetMoment, ACloseDuringAlarmsEndsThemAndTheProgramPromptly) {
  FaketimeClock done(L"alarm-close-done");
  done.WriteIni(SameTimeAlarmsIni(1, "7:00:00"));
  done.WriteMessageFile(kMessageBytes);
  HWND w = done.Start(MomentBefore(7, 0, kLeadSeconds));
  ASSERT_NE(w, nullptr) << "the clock did not come up on this prefix and display";
  ASSERT_NE(WaitForFormOf(done.ProcessId(), L"メッセージ", kEventWaitMs), nullptr)
      << "no text window at the alarm";
  // Its sequence ends a second after the window opens.
  Sleep(2500);
  int one = 0;
  const DWORD doneTook = CloseAndTime(done, w, one);
  ASSERT_GT(doneTook, 0u) << "a clock after its alarm did not end";

  FaketimeClock clock(L"alarm-close");
  clock.WriteIni(SameTimeAlarmsIni(5, "7:00:00"));
  clock.WriteMessageFile(kMessageBytes);
  w = clock.Start(MomentBefore(7, 0, kLeadSeconds));
  ASSERT_NE(w, nullptr) << "the clock did not come up on this prefix and display";
  ASSERT_NE(WaitForFormOf(clock.ProcessId(), L"メッセージ", kEventWaitMs), nullptr)
      << "no text window at the alarms";
  Sleep(200);
  const int atClose = CountFormsOf(clock.ProcessId(), L"メッセージ");
  int most = atClose;
  const DWORD took = CloseAndTime(clock, w, most);

  ASSERT_GT(took, 0u) << "the clock did not end";
  // The four sequences left took four seconds and more before.
  EXPECT_LT(took, doneTook + 1500) << "a clock after its alarm took " << doneTook << " ms";
  EXPECT_EQ(most, atClose) << "a text window opened after the close";
  EXPECT_NE(clock.ReadIni().find("ClientWidth="), std::string::npos) << "the settings were not saved";
}

// A chime strikes only on a tick that reads second 0; ticks are not tied to
// the turn of the second, so now and then one reads :59 and the next :01 and
// that minute has no chime. Such a start is tried again.
struct ChimeRun {
  std::unique_ptr<FaketimeClock> clock;
  HWND message = nullptr;
};

ChimeRun StartUntilChime(const std::wstring& name) {
  ChimeRun run;
  for (int attempt = 0; attempt < 3 && !run.message; ++attempt) {
    run.clock = std::make_unique<FaketimeClock>(name + std::to_wstring(attempt));
    if (!run.clock->Start(MomentBefore(12, 0, kLeadSeconds))) return run;
    run.message = WaitForFormOf(run.clock->ProcessId(), kMessageCaption, kEventWaitMs);
    if (!run.message) run.clock->Close();
  }
  return run;
}

TEST(ChimeAtSetMoment, MessageWindowFlashesOnTopAndClosesAtAClick) {
  ChimeRun run = StartUntilChime(L"chime-click");
  HWND message = run.message;
  ASSERT_NE(message, nullptr) << "no message window at the 12 o'clock chime";
  EXPECT_NE(GetWindowLongW(message, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  const POINT inside = PointInside(message);
  ASSERT_GE(inside.x, 0) << "the message window has no shape";
  const RECT r = WindowRectOf(message);
  const POINT screen{r.left + inside.x, r.top + inside.y};
  // The window appears before its first paint.
  COLORREF first = ScreenPixel(screen.x, screen.y);
  for (DWORD waited = 0; GetRValue(first) != 0xFF && waited < 2000; waited += 50) {
    Sleep(50);
    first = ScreenPixel(screen.x, screen.y);
  }
  Sleep(1000);
  const COLORREF second = ScreenPixel(screen.x, screen.y);
  for (COLORREF c : {first, second}) {
    EXPECT_EQ(GetRValue(c), 0xFF) << std::hex << c;
    EXPECT_EQ(GetBValue(c), 0) << std::hex << c;
  }
  EXPECT_NE(first, second) << "the colour stands still";

  ClickAt(screen.x, screen.y, 1);
  EXPECT_TRUE(WaitGone(message, 3000)) << "a click did not close the message window";
  EXPECT_TRUE(run.clock->Close());
}

TEST(ChimeAtSetMoment, MessageWindowClosesByItselfAfterAboutThirtySeconds) {
  ChimeRun run = StartUntilChime(L"chime-expire");
  HWND message = run.message;
  ASSERT_NE(message, nullptr) << "no message window at the 12 o'clock chime";
  // 150 steps of at least 200 ms each; a busy machine only delays them.
  Sleep(25000);
  EXPECT_TRUE(IsWindow(message)) << "closed well before its 151st colour step";
  EXPECT_TRUE(WaitGone(message, 60000)) << "still open 85 s after it appeared";
  EXPECT_TRUE(run.clock->Close());
}
