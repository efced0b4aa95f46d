// The installer as a user meets it, run silently: it installs for the
// current user, the installed clock runs, an update closes that clock and
// keeps its files, and the uninstaller removes the program but keeps the
// user's settings. scripts/test.sh runs this after scripts/package.sh,
// with QUORVEL_SETUP naming the installer.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/StartupEntry.h"
#include "win/Handles.h"
#include "win/StartupRegistry.h"

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvel";

std::wstring Environment(const wchar_t* name) {
  wchar_t value[1024] = {};
  GetEnvironmentVariableW(name, value, 1024);
  return value;
}

fs::path InstallFolder() { return fs::path(Environment(L"LOCALAPPDATA")) / L"Programs" / L"Quorvel"; }

fs::path StartMenuShortcut() {
  wchar_t programs[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, programs);
  return fs::path(programs) / L"Quorvel.lnk";
}

// Runs a program with `args` and waits for it; its exit code, or -1.
DWORD RunAndWait(const fs::path& exe, const std::wstring& args, DWORD timeoutMs = 120000) {
  std::wstring cmd = L"\"" + exe.wstring() + L"\" " + args;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    return static_cast<DWORD>(-1);
  }
  KernelHandle process(pi.hProcess);
  KernelHandle thread(pi.hThread);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.get(), timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(process.get(), &code);
  return code;
}

bool WaitUntil(auto condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(200);
  }
  return true;
}

std::optional<std::wstring> UninstallString(const wchar_t* name) {
  wchar_t value[1024] = {};
  DWORD bytes = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, value, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(value);
}

std::optional<DWORD> UninstallNumber(const wchar_t* name) {
  DWORD value = 0;
  DWORD bytes = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_DWORD, nullptr, &value, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The clock window of process `pid`, waited for.
HWND WaitForClockOf(DWORD pid, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        HWND window = nullptr;
        while ((window = FindWindowExW(nullptr, window, L"QuorvelForm", L"MainForm")) != nullptr) {
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          if (owner == pid && IsWindowVisible(window)) found = window;
        }
        return found != nullptr;
      },
      timeoutMs);
  return found;
}

class Installer : public testing::Test {
 protected:
  void SetUp() override {
    const std::wstring setup = Environment(L"QUORVEL_SETUP");
    ASSERT_FALSE(setup.empty()) << "QUORVEL_SETUP names the installer";
    setup_ = setup;
    ASSERT_TRUE(fs::exists(setup_)) << setup_;
    // A folder left by an earlier run of this test.
    std::error_code ignored;
    fs::remove_all(InstallFolder(), ignored);
    RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey);
    DeleteStartupValue(StartupValueNameOf(InstallFolder().wstring()));
  }

  fs::path setup_;
};

TEST_F(Installer, InstallsRunsUpdatesAndUninstallsForTheUser) {
  const fs::path folder = InstallFolder();
  const fs::path exe = folder / L"quorvel.exe";
  const std::wstring runName = StartupValueNameOf(folder.wstring());

  ASSERT_EQ(RunAndWait(setup_, L"/S /STARTUP"), 0u);
  ASSERT_TRUE(fs::exists(exe));
  EXPECT_TRUE(fs::exists(folder / L"uninstall.exe"));
  EXPECT_TRUE(fs::exists(folder / L"LICENSE.txt"));
  const std::string guide = ReadBytes(folder / L"使い方.txt");
  EXPECT_EQ(guide.substr(0, 3), "\xEF\xBB\xBF") << "Notepad needs the byte-order mark";
  // Notepad of older Windows shows a bare LF as nothing: every line ends
  // with CR LF.
  EXPECT_NE(guide.find("\r\n"), std::string::npos);
  EXPECT_EQ(std::count(guide.begin(), guide.end(), '\n'), std::count(guide.begin(), guide.end(), '\r'))
      << "a line of the guide ends without CR";
  EXPECT_TRUE(fs::exists(StartMenuShortcut())) << StartMenuShortcut();
  EXPECT_EQ(UninstallString(L"DisplayName"), L"Quorvel");
  EXPECT_TRUE(UninstallString(L"DisplayVersion").has_value());
  EXPECT_EQ(UninstallString(L"Publisher"), L"Quorvel developers");
  EXPECT_EQ(UninstallString(L"DisplayIcon"), exe.wstring());
  EXPECT_EQ(UninstallString(L"UninstallString"), L"\"" + (folder / L"uninstall.exe").wstring() + L"\"");
  EXPECT_GT(UninstallNumber(L"EstimatedSize").value_or(0), 100u) << "size in KiB";
  EXPECT_EQ(ReadStartupValue(runName), StartupValueData(exe.wstring()))
      << "the installer writes the value that the clock's own check box writes";

  // The installed clock runs, as the shortcut starts it.
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring cmd = L"\"" + exe.wstring() + L"\"";
  ASSERT_TRUE(CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi));
  KernelHandle clock(pi.hProcess);
  KernelHandle clockThread(pi.hThread);
  ASSERT_NE(WaitForClockOf(pi.dwProcessId, 30000), nullptr) << "the installed clock did not show";
  std::ofstream(folder / L"Message.txt", std::ios::binary) << "wake up\r\n";

  // An update over the running clock: the clock is asked to close, saves
  // its settings, and the user's files stay.
  ASSERT_EQ(RunAndWait(setup_, L"/S"), 0u);
  EXPECT_EQ(WaitForSingleObject(clock.get(), 0), WAIT_OBJECT_0) << "the installer left the clock running";
  EXPECT_TRUE(fs::exists(folder / L"quorvel.ini")) << "the clock did not save as it closed";
  EXPECT_EQ(ReadBytes(folder / L"Message.txt"), "wake up\r\n");
  EXPECT_TRUE(fs::exists(exe));
  const std::string settings = ReadBytes(folder / L"quorvel.ini");

  // The uninstaller runs from a copy of itself in the temporary folder:
  // wait until its work is seen.
  ASSERT_EQ(RunAndWait(folder / L"uninstall.exe", L"/S"), 0u);
  EXPECT_TRUE(WaitUntil([&] { return !fs::exists(folder / L"uninstall.exe"); }, 60000));
  EXPECT_TRUE(WaitUntil([&] { return !UninstallString(L"DisplayName").has_value(); }, 30000));
  EXPECT_FALSE(fs::exists(exe));
  EXPECT_FALSE(fs::exists(folder / L"使い方.txt"));
  EXPECT_FALSE(fs::exists(folder / L"LICENSE.txt"));
  EXPECT_FALSE(fs::exists(StartMenuShortcut()));
  EXPECT_EQ(ReadStartupValue(runName), std::nullopt);
  EXPECT_EQ(ReadBytes(folder / L"quorvel.ini"), settings) << "a silent uninstall keeps the settings";
  EXPECT_EQ(ReadBytes(folder / L"Message.txt"), "wake up\r\n");

  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
