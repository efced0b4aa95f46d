/*
 * Runs a copy of the clock program in a folder of its own and watches it from outside, through its
 * process handle and its top-level windows. The constructor prepares the folder and the copy;
 * settings written before Start are there when the program begins. Start launches it and waits in
 * stages until the clock answers messages and the splash is gone. WaitShown, Close and the
 * destructor then work on the window and the handles that Start stored. The window searches pass a
 * small struct through EnumWindows and stop at the first match.
 */
#include "win/support/ClockProcess.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "win/support/WindowQueries.h"

namespace {

struct FindData {
  DWORD pid;
  HWND found;
};

// The caption alone would not do, since another clock may be running: the process must match too.
// Returning FALSE ends the enumeration, so the first match stands.
BOOL CALLBACK FindClockWindow(HWND hwnd, LPARAM lp) {
  auto* d = reinterpret_cast<FindData*>(lp);
  if (ProcessOf(hwnd) == d->pid && TextOf(hwnd) == L"MainForm") {
    d->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// The application window of process `pid`: it carries the taskbar button
// until the first show of the clock hides it.
struct AppWindowSearch {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindAppWindow(HWND hwnd, LPARAM lp) {
  auto* d = reinterpret_cast<AppWindowSearch*>(lp);
  if (ProcessOf(hwnd) == d->pid && ClassOf(hwnd) == L"QuorvelApplication") {
    d->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

struct SplashSearch {
  DWORD pid;
  bool found;
};

BOOL CALLBACK FindSplash(HWND hwnd, LPARAM lp) {
  auto* d = reinterpret_cast<SplashSearch*>(lp);
  if (ProcessOf(hwnd) == d->pid && TextOf(hwnd) == L"OpenForm") {
    d->found = true;
    return FALSE;
  }
  return TRUE;
}

// An application window that is not found counts as "not begun", so a caller that polls early
// keeps waiting instead of taking its absence for a hidden window.
bool FirstShowBegun(DWORD pid) {
  AppWindowSearch d{pid, nullptr};
  EnumWindows(FindAppWindow, reinterpret_cast<LPARAM>(&d));
  return d.found && !IsWindowVisible(d.found);
}

}  // namespace

std::wstring TestExeDir() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path);
  // Cuts before the last separator, so "C:\t\a.exe" gives "C:\t"; callers add their own backslash.
  return p.substr(0, p.find_last_of(L"\\/"));
}

ClockProcess::ClockProcess(const std::wstring& name, const std::wstring& program) {
  folder_ = TestExeDir() + L"\\run-" + name;
  CreateDirectoryW(folder_.c_str(), nullptr);
  // The folder may be left from an earlier run, in which case creating it just fails. Old
  // settings, log and refusal marker must not reach this test; deleting one that is not there does
  // no harm.
  for (const wchar_t* file : {L"\\quorvel.ini", L"\\session.log", L"\\session-refused"}) {
    DeleteFileW((folder_ + file).c_str());
  }
  std::wstring exe = TestExeDir() + L"\\..\\" + program;
  // FALSE lets the copy replace one from an earlier run.
  CopyFileW(exe.c_str(), (folder_ + L"\\quorvel.exe").c_str(), FALSE);
}

ClockProcess::~ClockProcess() {
  if (Running()) {
    TerminateProcess(pi_.hProcess, 1);
    // Termination is only begun by the call above. The wait gives the process time to end, as its
    // exe cannot be replaced while it runs.
    WaitForSingleObject(pi_.hProcess, 5000);
  }
  if (pi_.hProcess) CloseHandle(pi_.hProcess);
  if (pi_.hThread) CloseHandle(pi_.hThread);
}

std::wstring ClockProcess::IniPath() const { return folder_ + L"\\quorvel.ini"; }

void ClockProcess::WriteIni(const std::string& bytes) const {
  // Binary mode keeps line ends as given. The temporary stream closes at the end of the statement,
  // so the bytes are written out before the method returns.
  std::ofstream(std::filesystem::path(IniPath()), std::ios::binary) << bytes;
}

// A missing file reads as an empty string; IniExists tells the two apart.
std::string ClockProcess::ReadIni() const {
  std::ifstream in(std::filesystem::path(IniPath()), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ClockProcess::IniExists() const {
  return GetFileAttributesW(IniPath().c_str()) != INVALID_FILE_ATTRIBUTES;
}

HWND ClockProcess::Start(DWORD timeoutMs) {
  std::wstring exe = folder_ + L"\\quorvel.exe";
  // The quotes keep a path with spaces in one piece. CreateProcessW may write into the command
  // line, so it needs a modifiable buffer.
  std::wstring cmd = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder_.c_str(), &si, &pi_)) {
    return nullptr;
  }
  // The three polling loops share this start time. The unsigned subtraction stays right when the
  // tick count wraps to zero.
  const DWORD start = GetTickCount();
  WaitForInputIdle(pi_.hProcess, timeoutMs);
  for (;;) {
    FindData d{pi_.dwProcessId, nullptr};
    EnumWindows(FindClockWindow, reinterpret_cast<LPARAM>(&d));
    if (d.found) {
      window_ = d.found;
      break;
    }
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(100);
  }
  // The window exists from before the splash. The first show hides the
  // application window, then draws the clock; the loop runs after it.
  while (!FirstShowBegun(pi_.dwProcessId)) {
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(50);
  }
  DWORD_PTR result = 0;
  // WM_NULL does nothing, but the call returns success only once the window's thread has handled
  // it, which shows that the thread takes messages. This step has the full timeout to itself.
  if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result)) return nullptr;
  while (SplashExists(pi_.dwProcessId)) {
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(50);
  }
  return window_;
}

// The poll for visibility and the message each get up to `timeoutMs`.
bool ClockProcess::WaitShown(DWORD timeoutMs) const {
  const DWORD start = GetTickCount();
  while (!IsWindowVisible(window_)) {
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(50);
  }
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

bool ClockProcess::Running() const {
  // A wait of zero only looks: a timeout means that the process has not ended. Before Start there
  // is no handle and the answer is false.
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ClockProcess::WaitExit(DWORD timeoutMs) {
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

bool ClockProcess::Close(DWORD timeoutMs) {
  // Posted rather than sent, so that the call does not block while the clock handles it.
  PostMessageW(window_, WM_CLOSE, 0, 0);
  return WaitExit(timeoutMs);
}

bool SplashExists(DWORD pid) {
  SplashSearch d{pid, false};
  EnumWindows(FindSplash, reinterpret_cast<LPARAM>(&d));
  return d.found;
}

HWND WaitForMessageBoxOf(DWORD pid, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    HWND box = nullptr;
    // Passing the previous box makes the search go on behind it, so boxes of other processes are
    // stepped over. Each round starts again from the top.
    while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
      if (ProcessOf(box) == pid && IsWindowVisible(box)) return box;
    }
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(50);
  }
}

std::wstring ChildTexts(HWND window) {
  std::wstring all;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    all += TextOf(child);
    all += L"\n";
  }
  return all;
}
