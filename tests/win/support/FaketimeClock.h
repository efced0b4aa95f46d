#pragma once
#include <windows.h>

#include <string>

#include "win/support/ClockProcess.h"

// Runs quorvel.exe from a folder of the test's own with its clock set to a
// chosen moment: faketime, a Unix program, starts a second wine64 on the
// same prefix and display. Wine gives no handle for a Unix program, so the
// clock is found afterwards by its window and the folder it runs from.
class FaketimeClock {
 public:
  // Makes a fresh folder named `name` beside the test executable and copies
  // `program` into it as quorvel.exe (see ClockProcess).
  explicit FaketimeClock(const std::wstring& name, const std::wstring& program = kRealProgram);
  // Ends the clock if it still runs: only the process this object started.
  ~FaketimeClock();
  FaketimeClock(const FaketimeClock&) = delete;
  FaketimeClock& operator=(const FaketimeClock&) = delete;

  void WriteIni(const std::string& bytes) const { files_.WriteIni(bytes); }
  std::string ReadIni() const { return files_.ReadIni(); }
  const ClockProcess& Files() const { return files_; }
  // "Message.txt" beside the program, written byte for byte.
  void WriteMessageFile(const std::string& bytes) const;
  void DeleteMessageFile() const;

  // Starts the clock at `moment` ("2026-12-15 06:59:57", local time) and
  // waits until its message loop runs; returns the clock window or null.
  // With `unixZone` ("Asia/Tokyo") the computer's zone is that one for
  // the clock and for `moment`.
  HWND Start(const std::string& moment, DWORD timeoutMs = 30000, const std::string& unixZone = {});
  HWND Window() const { return window_; }
  DWORD ProcessId() const { return pid_; }

  // Waits until the clock's thread handles messages again (an alarm
  // blocks it); false if it did not within the time.
  bool Answers(DWORD timeoutMs) const;
  // Closes the clock as the exit command does and waits for the process.
  bool Close(DWORD timeoutMs = 20000);
  bool Running() const;

 private:
  ClockProcess files_;
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
  HWND window_ = nullptr;
};

// A shown top-level window of process `pid` with the form class of the
// program, other than the clock itself, whose caption is `caption` (any
// caption when empty); null if there is none.
HWND FindFormOf(DWORD pid, const std::wstring& caption = L"");

// How many such windows there are.
int CountFormsOf(DWORD pid, const std::wstring& caption);

// Waits for FindFormOf to find a window; null after the time.
HWND WaitForFormOf(DWORD pid, const std::wstring& caption, DWORD timeoutMs);

