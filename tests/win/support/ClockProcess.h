#pragma once
#include <windows.h>

#include <string>

// The program as it ships, and the same with a session that only records
// what it is asked to do (tests/win/programs): the one to start where a
// session prompt is answered with OK. It writes each request to
// "session.log" in its folder, and refuses them while a file
// "session-refused" lies there.
inline constexpr wchar_t kRealProgram[] = L"quorvel.exe";
inline constexpr wchar_t kFakeSessionProgram[] = L"quorvel_fake_session.exe";

// Runs quorvel.exe as a user would, from a folder of the test's own, so
// that each test has its own settings file.
class ClockProcess {
 public:
  // Makes a fresh folder named `name` beside the test executable and copies
  // `program` (a build of the clock beside quorvel.exe) into it as
  // quorvel.exe.
  explicit ClockProcess(const std::wstring& name, const std::wstring& program = kRealProgram);
  ~ClockProcess();
  ClockProcess(const ClockProcess&) = delete;
  ClockProcess& operator=(const ClockProcess&) = delete;

  const std::wstring& Folder() const { return folder_; }
  std::wstring IniPath() const;
  void WriteIni(const std::string& bytes) const;
  std::string ReadIni() const;
  bool IniExists() const;

  // Starts the program and waits until its first show is over and its
  // message loop runs; returns the clock window, shown or hidden to the
  // tray, or null when that took longer than the time.
  HWND Start(DWORD timeoutMs = 20000);
  HWND Window() const { return window_; }
  // Waits until the clock window is visible and its thread answers.
  bool WaitShown(DWORD timeoutMs) const;
  // Closes the clock as the exit command does and waits for the process.
  bool Close(DWORD timeoutMs = 20000);
  bool WaitExit(DWORD timeoutMs);
  bool Running() const;

 private:
  std::wstring folder_;
  PROCESS_INFORMATION pi_{};
  HWND window_ = nullptr;
};

// The directory that holds the running test executable.
std::wstring TestExeDir();

// Whether the splash window of process `pid` is still there: the first
// show lets it go, and it is gone once the message loop gets to it.
bool SplashExists(DWORD pid);

// A message box ("#32770") of process `pid`, waited for; null after the time.
HWND WaitForMessageBoxOf(DWORD pid, DWORD timeoutMs);

// All texts of a window's children, one line each: what a message box says.
std::wstring ChildTexts(HWND window);
