// The prompts before the Windows session ends, from the menu and from an
// alarm, as a user meets them: the prompt is the program's modal box, only
// its OK ends the session, and a refusal by Windows is shown until read.
// Every clock here runs with the recording session: nothing is shut down.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "win/support/ClockProcess.h"
#include "win/support/FaketimeClock.h"
#include "win/support/UserInput.h"
#include "win/support/WindowQueries.h"

namespace {

// Menu entries in order, separators not counted.
enum MenuEntry { kLogOff = 6, kReboot = 7, kExitWindow = 8 };

constexpr wchar_t kShutdownPrompt[] = L"Windowsをシャットダウンしますか？";
constexpr wchar_t kRefusal[] = L"Windowsを終了できませんでした。";

// The clock's centre lies on both hands at any time.
POINT CentreOf(HWND clock) {
  const RECT r = WindowRectOf(clock);
  return {r.left + 100, r.top + 100};
}

bool WaitGone(HWND w, DWORD timeoutMs) {
  for (DWORD waited = 0; IsWindow(w); waited += 50) {
    if (waited >= timeoutMs) return false;
    Sleep(50);
  }
  return true;
}

// The session requests the clock made, one line of flags each.
std::string SessionLog(const ClockProcess& files) {
  std::ifstream in(std::filesystem::path(files.Folder() + L"\\session.log"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens the clock's menu and chooses a session command; returns its prompt.
HWND PromptFromMenu(HWND clock, MenuEntry entry) {
  const POINT c = CentreOf(clock);
  if (!RightClickForMenu(c.x, c.y)) return nullptr;
  ChooseMenuEntry(entry);
  return WaitForMessageBoxOf(ProcessOf(clock), 10000);
}

// While a prompt is up the clock takes no input: it is disabled, does not
// move when dragged and opens no menu.
void ExpectClockTakesNoInput(HWND clock) {
  EXPECT_FALSE(IsWindowEnabled(clock)) << "the clock is enabled under the prompt";
  const RECT before = WindowRectOf(clock);
  const POINT c = CentreOf(clock);
  DragBy(c.x, c.y, 100, 80);
  EXPECT_TRUE(WindowRectOf(clock) == before) << "the clock was dragged under the prompt";
  EXPECT_EQ(RightClickForMenu(c.x, c.y, 1500), nullptr) << "the menu opened under the prompt";
  if (OpenPopupMenu()) Xdotool("key Escape");
}

class SessionPromptTest : public ::testing::Test {
 protected:
  HWND StartClock(const std::wstring& name) {
    clock_ = std::make_unique<ClockProcess>(name, kFakeSessionProgram);
    const HWND w = clock_->Start();
    if (!w || !clock_->WaitShown(20000)) return nullptr;
    Xdotool("mousemove 600 600");
    return w;
  }

  std::unique_ptr<ClockProcess> clock_;
};

}  // namespace

TEST_F(SessionPromptTest, MenuPromptIsModalAndAQuitMeanwhileEndsNoSession) {
  const HWND w = StartClock(L"prompt-quit");
  ASSERT_NE(w, nullptr);
  const HWND box = PromptFromMenu(w, kExitWindow);
  ASSERT_NE(box, nullptr) << "no prompt";
  EXPECT_NE(ChildTexts(box).find(kShutdownPrompt), std::wstring::npos);

  ExpectClockTakesNoInput(w);
  EXPECT_TRUE(IsWindow(box));

  // A request to quit, as from the taskbar: the program ends, the prompt
  // with it, and the session is left alone.
  PostMessageW(w, WM_CLOSE, 0, 0);
  ASSERT_TRUE(clock_->WaitExit(15000)) << "the clock did not end";
  EXPECT_EQ(SessionLog(*clock_), "");
  EXPECT_TRUE(clock_->IniExists()) << "the settings were not saved";
}

TEST_F(SessionPromptTest, CancelEnablesTheClockAgainAndOnlyOkEndsTheSession) {
  const HWND w = StartClock(L"prompt-ok");
  ASSERT_NE(w, nullptr);

  HWND box = PromptFromMenu(w, kReboot);
  ASSERT_NE(box, nullptr) << "no prompt";
  EXPECT_FALSE(IsWindowEnabled(w));
  PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitGone(box, 5000));
  Sleep(300);
  EXPECT_TRUE(IsWindowEnabled(w)) << "the clock stays disabled after the prompt";
  EXPECT_TRUE(clock_->Running());
  EXPECT_EQ(SessionLog(*clock_), "");

  box = PromptFromMenu(w, kLogOff);
  ASSERT_NE(box, nullptr) << "no prompt the second time";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(clock_->WaitExit(15000)) << "the clock did not close after OK";
  EXPECT_EQ(SessionLog(*clock_), "0\n") << "log off (EWX_LOGOFF) once";
  EXPECT_TRUE(clock_->IniExists()) << "the settings were not saved";
}

TEST_F(SessionPromptTest, ARefusalIsShownUntilReadAndTheProgramEndsAfter) {
  const HWND w = StartClock(L"prompt-refused");
  ASSERT_NE(w, nullptr);
  std::ofstream(std::filesystem::path(clock_->Folder() + L"\\session-refused")) << "";

  const HWND box = PromptFromMenu(w, kExitWindow);
  ASSERT_NE(box, nullptr) << "no prompt";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitGone(box, 5000));

  const HWND refusal = WaitForMessageBoxOf(ProcessOf(w), 10000);
  ASSERT_NE(refusal, nullptr) << "the refusal was not shown";
  EXPECT_NE(ChildTexts(refusal).find(kRefusal), std::wstring::npos);
  EXPECT_EQ(SessionLog(*clock_), "1\n") << "shut down (EWX_SHUTDOWN) once";
  // The box waits for the user although the program is ending.
  Sleep(2000);
  EXPECT_TRUE(IsWindow(refusal)) << "the refusal closed by itself";
  EXPECT_TRUE(clock_->Running());

  PostMessageW(refusal, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(clock_->WaitExit(15000)) << "the program did not end after the refusal";
}

namespace {

// Chimes off, and alarm 1 at 7:00:00 ending the session with a prompt.
std::string SessionAlarmIni(int pattern) {
  return "[Exit]\r\nExitwindows=1\r\nExitPatern=" + std::to_string(pattern) +
         "\r\nExitMessage=1\r\n"
         "[\x8E\x9E\x95\xF1]\r\n012Zihou=0\r\n01Zihou=0\r\n30Zihou=0\r\n"
         "[Alarm]\r\nAlarmEnable1=1\r\nAlarmTime1=7:00:00\r\n";
}

// Started this long before the alarm at 7:00:00: a Wine start takes a few
// seconds, and over ten on a machine whose cores are busy.
constexpr int kLeadSeconds = 15;
constexpr DWORD kAlarmWaitMs = (kLeadSeconds + 5) * 1000;

}  // namespace

TEST(SessionAlarmPrompt, IsModalAndOnlyOkEndsTheSession) {
  struct Case {
    const wchar_t* name;
    bool ok;
    const char* log;
  };
  const Case cases[] = {{L"alarm-prompt-quit", false, ""}, {L"alarm-prompt-ok", true, "1\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ok ? "OK" : "quit");
    FaketimeClock clock(c.name, kFakeSessionProgram);
    clock.WriteIni(SessionAlarmIni(0));
    const HWND w = clock.Start("2026-12-15 06:59:" + std::to_string(60 - kLeadSeconds));
    ASSERT_NE(w, nullptr) << "the clock did not come up on this prefix and display";
    Xdotool("mousemove 600 600");

    const HWND box = WaitForMessageBoxOf(clock.ProcessId(), kAlarmWaitMs);
    ASSERT_NE(box, nullptr) << "no prompt at the alarm";
    EXPECT_NE(ChildTexts(box).find(kShutdownPrompt), std::wstring::npos);
    ExpectClockTakesNoInput(w);

    if (c.ok) {
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    } else {
      PostMessageW(w, WM_CLOSE, 0, 0);
    }
    // A prompt ended without OK pauses the clock for 3 s before it goes.
    for (DWORD waited = 0; clock.Running() && waited < 20000; waited += 100) Sleep(100);
    EXPECT_FALSE(clock.Running()) << "the clock did not end";
    EXPECT_EQ(SessionLog(clock.Files()), c.log);
  }
}
