/*
 * Starts the clock under a chosen time through env and faketime, then picks its window out of all
 * top-level windows by class, caption and the path of its exe. From that window come the process
 * id and a process handle, on which Running, Close and the destructor rest. The ClockProcess
 * member serves only for the folder, the exe copy and the settings file; its own Start is not
 * called here. The form functions at the end share one enumeration that leaves the clock itself
 * out.
 */
#include "win/support/FaketimeClock.h"

#include <filesystem>
#include <fstream>

#include "win/support/WindowQueries.h"

namespace {

constexpr wchar_t kFormClass[] = L"QuorvelForm";
constexpr wchar_t kClockCaption[] = L"MainForm";

std::wstring ImagePathOf(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  // An empty path stands for failure and cannot equal the full exe path that FindClock compares
  // with.
  if (!process) return {};
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  const BOOL ok = QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  return ok ? path : L"";
}

// Several clocks may run on the prefix: the one wanted runs from `exe`.
struct ClockSearch {
  std::wstring exe;
  HWND found = nullptr;
};

BOOL CALLBACK FindClock(HWND w, LPARAM lp) {
  auto* search = reinterpret_cast<ClockSearch*>(lp);
  if (ClassOf(w) != kFormClass || TextOf(w) != kClockCaption) return TRUE;
  // The class and caption tests come first, so a process is opened only for windows that look like
  // a clock. The TRUE makes the comparison ignore case, as Windows paths do.
  if (CompareStringOrdinal(ImagePathOf(ProcessOf(w)).c_str(), -1, search->exe.c_str(), -1, TRUE) !=
      CSTR_EQUAL) {
    return TRUE;
  }
  search->found = w;
  return FALSE;
}

struct FormSearch {
  DWORD pid;
  std::wstring caption;
  HWND found = nullptr;  // the first one
  int count = 0;
};

BOOL CALLBACK FindForms(HWND w, LPARAM lp) {
  auto* search = reinterpret_cast<FormSearch*>(lp);
  if (ProcessOf(w) != search->pid || !IsWindowVisible(w) || ClassOf(w) != kFormClass) return TRUE;
  const std::wstring caption = TextOf(w);
  if (caption == kClockCaption) return TRUE;
  // An empty wanted caption lets any form through.
  if (!search->caption.empty() && caption != search->caption) return TRUE;
  if (!search->found) search->found = w;
  ++search->count;
  // Goes on after a match, unlike FindClock, because the forms are counted as well; `found` keeps
  // the first.
  return TRUE;
}

FormSearch SearchForms(DWORD pid, const std::wstring& caption) {
  FormSearch search{pid, caption};
  EnumWindows(FindForms, reinterpret_cast<LPARAM>(&search));
  return search;
}

bool HasRegion(HWND w) {
  // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
  // ERROR for a window without a region.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  const int kind = GetWindowRgn(w, rgn);
  DeleteObject(rgn);
  return kind != ERROR && kind != NULLREGION;
}

}  // namespace

FaketimeClock::FaketimeClock(const std::wstring& name, const std::wstring& program)
    : files_(name, program) {
  // The ClockProcess constructor does not remove this file, so one from an earlier run would still
  // be in the folder.
  DeleteMessageFile();
}

FaketimeClock::~FaketimeClock() {
  if (Running()) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  if (process_) CloseHandle(process_);
}

void FaketimeClock::WriteMessageFile(const std::string& bytes) const {
  std::ofstream(std::filesystem::path(files_.Folder() + L"\\Message.txt"), std::ios::binary)
      << bytes;
}

void FaketimeClock::DeleteMessageFile() const {
  DeleteFileW((files_.Folder() + L"\\Message.txt").c_str());
}

HWND FaketimeClock::Start(const std::string& moment, DWORD timeoutMs, const std::string& unixZone) {
  const std::wstring exe = files_.Folder() + L"\\quorvel.exe";
  // The inner wine64 inherits this process's environment: WINEPREFIX,
  // DISPLAY and LANG take it to the same wineserver, display and code page.
  // Wine takes the computer's zone from TZ, as faketime reads the moment.
  const std::wstring zone = unixZone.empty()
                                ? std::wstring()
                                : L"TZ=" + std::wstring(unixZone.begin(), unixZone.end()) + L" ";
  std::wstring cmd = L"Z:\\usr\\bin\\env " + zone + L"/usr/bin/faketime \"" +
                     std::wstring(moment.begin(), moment.end()) + L"\" /usr/lib/wine/wine64 \"" +
                     exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // With no application name given, the program is taken from the start of the command line.
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      files_.Folder().c_str(), &si, &pi)) {
    return nullptr;
  }
  // These handles belong to the launched command, not to the clock, whose own handle is opened
  // below.
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);

  const DWORD start = GetTickCount();
  ClockSearch search{exe};
  while (!search.found && GetTickCount() - start < timeoutMs) {
    Sleep(50);
    EnumWindows(FindClock, reinterpret_cast<LPARAM>(&search));
  }
  if (!search.found) return nullptr;
  window_ = search.found;
  pid_ = ProcessOf(window_);
  // SYNCHRONIZE is needed for the waits in Running and Close, PROCESS_TERMINATE for the
  // destructor.
  process_ =
      OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid_);
  // The first show ends with the clock's shape applied; the splash goes
  // when the message loop runs.
  while (!(IsWindowVisible(window_) && HasRegion(window_)) && GetTickCount() - start < timeoutMs) {
    Sleep(50);
  }
  if (!Answers(timeoutMs)) return nullptr;
  while (SplashExists(pid_) && GetTickCount() - start < timeoutMs) Sleep(50);
  // Looks once more, since the loop above ends either when the splash is gone or when the time is
  // up.
  return SplashExists(pid_) ? nullptr : window_;
}

bool FaketimeClock::Answers(DWORD timeoutMs) const {
  DWORD_PTR result = 0;
  // WM_NULL has no effect of its own; a nonzero result means that the thread took it within the
  // time.
  return SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

bool FaketimeClock::Running() const {
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool FaketimeClock::Close(DWORD timeoutMs) {
  PostMessageW(window_, WM_CLOSE, 0, 0);
  return process_ && WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0;
}

HWND FindFormOf(DWORD pid, const std::wstring& caption) { return SearchForms(pid, caption).found; }

int CountFormsOf(DWORD pid, const std::wstring& caption) { return SearchForms(pid, caption).count; }

HWND WaitForFormOf(DWORD pid, const std::wstring& caption, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    // Searches before looking at the time, so a form already there is found even with a timeout of
    // zero.
    if (HWND w = FindFormOf(pid, caption)) return w;
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(20);
  }
}
