#include "win/WindowsSession.h"

#include <windows.h>

#include "win/Handles.h"

namespace {

static_assert(kExitShutdownFlags == EWX_SHUTDOWN && kExitRebootFlags == EWX_REBOOT &&
              kExitLogOffFlags == EWX_LOGOFF);

// The reason that the system's shutdown log records for an ending asked by
// the clock: major reason "other", minor reason "maintenance".
constexpr DWORD kShutdownReason = SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_MAINTENANCE;

// Windows refuses to shut down or restart for a process that has not
// enabled the shutdown privilege. AdjustTokenPrivileges succeeds even when
// the privilege was not granted; only the last error tells.
bool EnableShutdownPrivilege() {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) {
    return false;
  }
  KernelHandle token(raw);
  TOKEN_PRIVILEGES tp{};
  tp.PrivilegeCount = 1;
  tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (!LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &tp.Privileges[0].Luid)) return false;
  return AdjustTokenPrivileges(token.get(), FALSE, &tp, 0, nullptr, nullptr) &&
         GetLastError() != ERROR_NOT_ALL_ASSIGNED;
}

}  // namespace

std::wstring WindowsSession::EndSession(uint32_t exitWindowsFlags) {
  const bool privileged = EnableShutdownPrivilege();
  if (ExitWindowsEx(exitWindowsFlags, kShutdownReason)) return {};
  return privileged ? L"Windowsを終了できませんでした。" : L"Windowsを終了する権限がありません。";
}
