// The settings file as the running program meets it: a file it cannot
// read, and saves cut short by a kill.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "win/support/ClockProcess.h"
#include "win/support/FolderListing.h"
#include "win/support/ScreenCapture.h"
#include "win/support/WindowQueries.h"

namespace {

const std::vector<std::wstring> kProgramAndSettings = {L"quorvel.exe", L"quorvel.ini"};

// What the first show sets up is waited for, not assumed: a start returns
// as soon as the program takes input.
bool Eventually(const std::function<bool()>& condition) {
  for (int waited = 0; waited < 10000; waited += 100) {
    if (condition()) return true;
    Sleep(100);
  }
  return false;
}

// The default dial of a 200-pixel clock: its large dot at 9 o'clock is in
// the window's shape. A clock with every setting zero has no shape at all.
bool ShowsTheDefaultDial(HWND window) {
  const HRGN shape = CreateRectRgn(0, 0, 0, 0);
  const bool dot = GetWindowRgn(window, shape) == COMPLEXREGION && PtInRegion(shape, 11, 101);
  DeleteObject(shape);
  return dot;
}

bool IsTopmost(HWND window) { return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Started on a settings file it cannot read, the clock has every default:
// its place and size, kept in front, the default dial. Once it runs it
// says so, with the file's path and the system's reason, and ticks on
// behind the box. Closing it leaves the file alone without a word.
void ExpectDefaultsAReportAndNoSave(ClockProcess& clock, DWORD error,
                                    const std::function<void()>& beforeClose) {
  const HWND window = clock.Start();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Eventually([&] { return ShowsTheDefaultDial(window); }));
  EXPECT_TRUE(Eventually([&] { return IsTopmost(window); })) << "kept in front";
  const RECT r = WindowRectOf(window);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, 200);

  const HWND box = WaitForMessageBoxOf(ProcessOf(window), 20000);
  ASSERT_NE(box, nullptr) << "no word about the file at start";
  const std::wstring says = ChildTexts(box);
  EXPECT_NE(says.find(L"設定ファイルを読み込めません"), std::wstring::npos) << says.c_str();
  EXPECT_NE(says.find(clock.IniPath()), std::wstring::npos) << "the file's path";
  EXPECT_NE(says.find(L"(エラー " + std::to_wstring(error) + L")"), std::wstring::npos) << "the reason";
  // The second marker steps behind the box: the clock's picture changes.
  const std::vector<DWORD> before = ScreenPixels(window);
  EXPECT_TRUE(Eventually([&] { return ScreenPixels(window) != before; })) << "the clock stands still";
  EXPECT_TRUE(IsWindow(box)) << "the box went by itself";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  for (int waited = 0; IsWindow(box) && waited < 10000; waited += 100) Sleep(100);

  beforeClose();
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(clock.WaitExit(20000)) << "something held the close: a second box?";
}

TEST(SettingsFile, AFolderOfItsNameGivesTheDefaultsAndIsReported) {
  ClockProcess clock(L"ini-folder");
  ASSERT_TRUE(CreateDirectoryW(clock.IniPath().c_str(), nullptr));
  ExpectDefaultsAReportAndNoSave(clock, ERROR_ACCESS_DENIED, [] {});
  EXPECT_NE(GetFileAttributesW(clock.IniPath().c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  RemoveDirectoryW(clock.IniPath().c_str());
}

// Held by another program while the clock starts, and let go before it
// closes: the file still holds the user's settings, which the defaults in
// memory must not replace.
TEST(SettingsFile, AFileLockedAtStartGivesTheDefaultsIsReportedAndKept) {
  ClockProcess clock(L"ini-locked");
  const std::string mine = "[Position]\r\nTop=300\r\nLeft=300\r\n[Other]\r\n\x8e\xe8\x91\x4f=0\r\n";
  clock.WriteIni(mine);
  HANDLE lock = CreateFileW(clock.IniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  ExpectDefaultsAReportAndNoSave(clock, ERROR_SHARING_VIOLATION, [&] {
    CloseHandle(lock);
    lock = INVALID_HANDLE_VALUE;
  });
  if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
  EXPECT_EQ(clock.ReadIni(), mine);
}

// Far more than the program's own keys, so that writing it takes a while;
// every alarm time is there, so that a save writes the same file each time.
std::string LargeSettingsFile() {
  std::string file = "[Position]\r\nTop=60\r\nLeft=300\r\n[Alarm]\r\n";
  for (int i = 1; i <= 5; ++i) {
    file += "AlarmTime" + std::to_string(i) + "=6:0" + std::to_string(i) + ":00\r\n";
  }
  file += "[Mine]\r\n";
  for (int i = 0; i < 30000; ++i) file += "Key" + std::to_string(i) + "=a value the clock does not know\r\n";
  return file;
}

double Seconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

uint64_t SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::wstring TemporaryOf(const ClockProcess& clock) {
  return clock.IniPath() + L"." + std::to_wstring(ProcessOf(clock.Window())) + L".tmp";
}

// Waits, without sleeping, for the temporary file of the clock's save.
// False when it was missed: the settings file changed or the program ended
// first (a busy machine can keep this process from looking for a while).
bool WaitForTemporary(const ClockProcess& clock, uint64_t oldSize) {
  const std::wstring temporary = TemporaryOf(clock);
  for (const double end = Seconds() + 20; Seconds() < end;) {
    if (Exists(temporary)) return true;
    if (SizeOf(clock.IniPath()) != oldSize || !clock.Running()) return false;
  }
  return false;
}

// Waits until the temporary file is gone, renamed over the settings file.
bool WaitForRename(const ClockProcess& clock) {
  const std::wstring temporary = TemporaryOf(clock);
  for (const double end = Seconds() + 20; Seconds() < end;) {
    if (!Exists(temporary)) return true;
  }
  return false;
}

// Starts the clocks side by side and waits for their first show: a start
// under Wine is mostly waiting, so a few take about as long as one; on a
// busy machine they can take longer than one start may. Returns the clocks
// that did not start, and whether their program runs.
std::string StartAll(const std::vector<std::unique_ptr<ClockProcess>>& clocks) {
  std::vector<std::thread> starts;
  for (const auto& clock : clocks) starts.emplace_back([&clock] { clock->Start(60000); });
  for (std::thread& start : starts) start.join();
  std::string failed;
  for (size_t i = 0; i < clocks.size(); ++i) {
    const HWND window = clocks[i]->Window();
    if (!window || !Eventually([&] { return ShowsTheDefaultDial(window); })) {
      failed += " clock " + std::to_string(i) + (clocks[i]->Running() ? " runs" : " ended");
    }
  }
  return failed;
}

void Kill(ClockProcess& clock) {
  const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, ProcessOf(clock.Window()));
  TerminateProcess(process, 1);
  CloseHandle(process);
  clock.WaitExit(10000);
}

// Clocks are killed at random moments of their saves, most of them while
// the temporary file lives. Every time the settings file is the whole old
// file or the whole new one, and the next start leaves no temporary file.
TEST(SettingsFile, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  constexpr int kClocks = 6;  // side by side, each in a folder of its own
  constexpr int kRounds = 3;  // of a save each, then one more start
  const std::string old = LargeSettingsFile();
  std::string saved;  // what a whole save writes
  double window = 0;  // how long the temporary file of a whole save lives
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  int oldFiles = 0, newFiles = 0, leftTemporaries = 0, missed = 0;

  std::vector<std::unique_ptr<ClockProcess>> clocks;
  for (int round = 0; round <= kRounds; ++round) {
    clocks.clear();
    for (int i = 0; i < kClocks; ++i) {
      clocks.push_back(std::make_unique<ClockProcess>(L"ini-kill-" + std::to_wstring(i)));
      ClockProcess& clock = *clocks.back();
      if (round == 0) {
        for (const std::wstring& name : FilesIn(clock.Folder())) {
          if (name != L"quorvel.exe") DeleteFileW((clock.Folder() + L"\\" + name).c_str());
        }
      }
      clock.WriteIni(old);
      // Before the first round, what a save cut short by an earlier
      // process left.
      if (round == 0) CopyFileW(clock.IniPath().c_str(), (clock.IniPath() + L".7.tmp").c_str(), FALSE);
    }
    ASSERT_EQ(StartAll(clocks), "") << "round " << round;
    for (const auto& clock : clocks) {
      EXPECT_EQ(FilesIn(clock->Folder()), kProgramAndSettings) << "what an earlier save left is gone";
    }
    if (round == kRounds) break;

    for (int i = 0; i < kClocks; ++i) {
      SCOPED_TRACE("round " + std::to_string(round) + ", clock " + std::to_string(i) + ", seed " +
                   std::to_string(seed));
      ClockProcess& clock = *clocks[i];
      PostMessageW(clock.Window(), WM_CLOSE, 0, 0);
      const bool seen = WaitForTemporary(clock, old.size());
      if (window == 0) {
        // Until one is timed, saves run to their end.
        const double appeared = Seconds();
        ASSERT_TRUE(WaitForRename(clock));
        if (seen) window = Seconds() - appeared;
        // Killed once the new file is in place: the program may still hold
        // it for an instant after the rename.
        Kill(clock);
        if (saved.empty()) saved = clock.ReadIni();
        ASSERT_GT(saved.size(), old.size()) << "the save adds the keys that are missing";
        EXPECT_EQ(clock.ReadIni(), saved);
        continue;
      }
      if (seen) {
        for (const double until = Seconds() + std::uniform_real_distribution<double>(0, 1.25 * window)(random);
             Seconds() < until;) {
        }
      } else {
        ++missed;
      }
      Kill(clock);
      ASSERT_FALSE(clock.Running());
      const std::string after = clock.ReadIni();
      EXPECT_TRUE(after == old || after == saved) << "a settings file of " << after.size() << " bytes";
      (after == old ? oldFiles : newFiles) += 1;
      if (FilesIn(clock.Folder()) != kProgramAndSettings) ++leftTemporaries;
    }
  }
  std::printf("save window %.1f ms; the kills left %d times the old file, %d times the new one, %d times a "
              "temporary file; %d saves ended before their temporary file was seen\n",
              window * 1000, oldFiles, newFiles, leftTemporaries, missed);
}

}  // namespace
