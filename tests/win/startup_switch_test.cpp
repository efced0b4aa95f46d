// The value that starts the clock with Windows: "/startup on|off" of
// quorvel.exe writes and deletes it and ends at once, without a clock and
// without touching the settings file; the registry module behind it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/StartupEntry.h"
#include "win/Files.h"
#include "win/Handles.h"
#include "win/StartupRegistry.h"
#include "win/support/ClockProcess.h"
#include "win/support/WindowQueries.h"

namespace {

// Runs the folder's quorvel.exe with `args` and returns its exit code, or
// -1 when it did not end within the time.
DWORD RunClockWith(const ClockProcess& clock, const std::wstring& args) {
  const std::wstring exe = clock.Folder() + L"\\quorvel.exe";
  // CreateProcessW may write into its command line, so this string is a modifiable copy. The
  // quotes keep a folder path with spaces together as the first argument.
  std::wstring cmd = L"\"" + exe + L"\" " + args;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      clock.Folder().c_str(), &si, &pi)) {
    // As a DWORD, -1 is 0xFFFFFFFF, so a failed start or a timeout can't pass for the 0 the tests
    // expect.
    return static_cast<DWORD>(-1);
  }
  KernelHandle process(pi.hProcess);
  KernelHandle thread(pi.hThread);
  DWORD code = static_cast<DWORD>(-1);
  // A clock that opened its window instead of ending would hold the test here for 30 seconds; it
  // is then terminated, and `code` keeps its -1, not the 1 given to TerminateProcess.
  if (WaitForSingleObject(process.get(), 30000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.get(), &code);
  } else {
    TerminateProcess(process.get(), 1);
  }
  return code;
}

// The value's name comes from the folder and its data from the exe's path, so the tests compute
// both with the functions of the registry module.
std::wstring NameOf(const ClockProcess& clock) { return StartupValueNameOf(clock.Folder()); }
std::wstring DataOf(const ClockProcess& clock) {
  return StartupValueData(clock.Folder() + L"\\quorvel.exe");
}

// Searches the whole desktop by class and title, not one process: a clock already running there
// counts too.
bool ClockWindowExists() { return FindWindowW(L"QuorvelForm", L"MainForm") != nullptr; }

TEST(StartupSwitch, WritesAndDeletesTheFolderValueWithoutAClock) {
  ClockProcess clock(L"startup-switch");
  // Registry values outlive a test run, so one left by an aborted run has to go before "on" can
  // prove anything.
  DeleteStartupValue(NameOf(clock));

  EXPECT_EQ(RunClockWith(clock, L"/startup on"), 0u);
  EXPECT_EQ(ReadStartupValue(NameOf(clock)), DataOf(clock));
  EXPECT_FALSE(clock.IniExists()) << "the switch wrote the settings file";
  EXPECT_FALSE(ClockWindowExists());

  // Twice is the same as once.
  EXPECT_EQ(RunClockWith(clock, L"/STARTUP ON"), 0u);
  EXPECT_EQ(ReadStartupValue(NameOf(clock)), DataOf(clock));

  EXPECT_EQ(RunClockWith(clock, L"/startup off"), 0u);
  EXPECT_EQ(ReadStartupValue(NameOf(clock)), std::nullopt);
  EXPECT_EQ(RunClockWith(clock, L"/startup off"), 0u) << "a missing value is already off";
  EXPECT_FALSE(clock.IniExists());
}

TEST(StartupSwitch, TwoFoldersKeepTwoValues) {
  ClockProcess tokyo(L"startup-tokyo");
  ClockProcess london(L"startup-london");
  // With equal names both folders would share one value, and the checks below would mean nothing.
  ASSERT_NE(NameOf(tokyo), NameOf(london));
  DeleteStartupValue(NameOf(tokyo));
  DeleteStartupValue(NameOf(london));

  EXPECT_EQ(RunClockWith(tokyo, L"/startup on"), 0u);
  EXPECT_EQ(RunClockWith(london, L"/startup on"), 0u);
  EXPECT_EQ(ReadStartupValue(NameOf(tokyo)), DataOf(tokyo));
  EXPECT_EQ(ReadStartupValue(NameOf(london)), DataOf(london));

  EXPECT_EQ(RunClockWith(tokyo, L"/startup off"), 0u);
  EXPECT_EQ(ReadStartupValue(NameOf(tokyo)), std::nullopt);
  EXPECT_EQ(ReadStartupValue(NameOf(london)), DataOf(london)) << "the other folder's value went too";
  // Tokyo's value went with its "off"; London's is still there and would stay in the user's
  // registry.
  DeleteStartupValue(NameOf(london));
}

// Any other command line starts the clock as usual, and it runs.
TEST(StartupSwitch, AnUnknownSwitchStartsTheClock) {
  ClockProcess clock(L"startup-unknown");
  const std::wstring exe = clock.Folder() + L"\\quorvel.exe";
  std::wstring cmd = L"\"" + exe + L"\" /startup maybe";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // Started directly, because RunClockWith waits for the end and would terminate a clock that
  // keeps running.
  ASSERT_TRUE(CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             clock.Folder().c_str(), &si, &pi));
  KernelHandle process(pi.hProcess);
  KernelHandle thread(pi.hThread);
  HWND window = nullptr;
  // Up to 300 tries 100 ms apart, about 30 seconds for the window to appear.
  for (int i = 0; i < 300 && !window; ++i) {
    HWND candidate = nullptr;
    // Passing the last hit as the start continues the search behind it. Another clock may have the
    // same class and title, so the process id decides which window is ours.
    while ((candidate = FindWindowExW(nullptr, candidate, L"QuorvelForm", L"MainForm")) != nullptr) {
      if (ProcessOf(candidate) == pi.dwProcessId) window = candidate;
    }
    if (!window) Sleep(100);
  }
  ASSERT_NE(window, nullptr) << "no clock started";
  EXPECT_EQ(ReadStartupValue(NameOf(clock)), std::nullopt);
  // Posted, so the clock closes from its own message loop; the wait for its end has to come before
  // the settings file is checked.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.get(), 30000), WAIT_OBJECT_0);
  EXPECT_TRUE(clock.IniExists()) << "the clock saves as it closes";
}

// The check box's view: only a value that holds this exe's own path
// counts; one left by a moved folder is rewritten by ticking.
TEST(StartupRegistry, OnlyTheOwnPathCountsAsOn) {
  // The path is that of the running test program, so this is the value StartsWithWindows looks at
  // in this process.
  const std::wstring name = StartupValueNameOf(std::wstring(FolderOfPath(ExePath())));
  DeleteStartupValue(name);
  EXPECT_FALSE(StartsWithWindows());

  // Right name, wrong path: the value exists, yet must read as off until SetStartWithWindows(true)
  // replaces its data.
  ASSERT_TRUE(WriteStartupValue(name, L"\"C:\\Moved away\\quorvel.exe\""));
  EXPECT_FALSE(StartsWithWindows());
  ASSERT_TRUE(SetStartWithWindows(true));
  EXPECT_TRUE(StartsWithWindows());
  EXPECT_EQ(ReadStartupValue(name), StartupValueData(ExePath()));

  ASSERT_TRUE(SetStartWithWindows(false));
  EXPECT_FALSE(StartsWithWindows());
  EXPECT_EQ(ReadStartupValue(name), std::nullopt);
}

struct SameFolderCase {
  const char* what;
  const wchar_t* a;
  const wchar_t* b;
};

// The distance between cases varies: Cyrillic U+0430 and U+0410 lie 0x20 apart, U+0451 and U+0401
// 0x50, and U+0101 and U+0100 just 1. Folding by one fixed offset would fail here.
const SameFolderCase kSameFolder[] = {
    {"drive letter", L"c:\\Clock", L"C:\\Clock"},
    {"ASCII letters", L"C:\\Users\\taro\\Clock", L"C:\\USERS\\TARO\\CLOCK"},
    {"Latin-1 and Extended-A", L"D:\\Uhr\\\u00e4\u00f8\u0101\u017e", L"D:\\UHR\\\u00c4\u00d8\u0100\u017d"},
    {"Greek", L"C:\\\u03c9\u03c1\u03b1", L"C:\\\u03a9\u03a1\u0391"},
    {"Cyrillic", L"C:\\\u0447\u0430\u0441\u044b\u0451", L"C:\\\u0427\u0410\u0421\u042b\u0401"},
    {"full-width letters", L"C:\\\uff43\uff4c\uff4f\uff43\uff4b", L"C:\\\uff23\uff2c\uff2f\uff23\uff2b"},
};

// One folder spelled in two cases is one clock with one value; kana and
// kanji have no case and stay as they are.
TEST(StartupRegistry, OneFolderHasOneNameWhateverTheCase) {
  for (const auto& c : kSameFolder) {
    EXPECT_EQ(StartupValueNameOf(c.a), StartupValueNameOf(c.b)) << c.what;
  }
  const std::wstring kana = L"C:\\\u6642\u8a08\\\u30af\u30aa\u30fc\u30f4\u30a7\u30eb 1.11";
  EXPECT_EQ(FoldPathCase(kana), L"C:\\\u6642\u8a08\\\u30af\u30aa\u30fc\u30f4\u30a7\u30eb 1.11");
  // Different folders must still differ, or a constant name would pass the checks above.
  EXPECT_NE(StartupValueNameOf(L"C:\\Clocks\\Tokyo"), StartupValueNameOf(L"C:\\Clocks\\London"));
}

TEST(StartupRegistry, AValueThatIsNoStringReadsAsMissing) {
  const std::wstring name = L"QuorvelTestNumber";
  HKEY raw = nullptr;
  // Written with the raw API to get a REG_DWORD under the Run key, where a startup value is
  // normally text.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                            nullptr, 0, KEY_SET_VALUE, nullptr, &raw, nullptr),
            ERROR_SUCCESS);
  RegistryKeyHandle key(raw);
  const DWORD number = 1;
  ASSERT_EQ(RegSetValueExW(key.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                           sizeof number),
            ERROR_SUCCESS);
  EXPECT_EQ(ReadStartupValue(name), std::nullopt);
  // The read gives nullopt before and after, so the returned true is what shows that deleting
  // works whatever the value's type.
  EXPECT_TRUE(DeleteStartupValue(name));
  EXPECT_EQ(ReadStartupValue(name), std::nullopt);
}

}  // namespace
