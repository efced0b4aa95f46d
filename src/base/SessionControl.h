#pragma once
#include <cstdint>
#include <string>

// The flags of ExitWindowsEx for each ending (EWX_SHUTDOWN, EWX_REBOOT,
// EWX_LOGOFF), here without the Windows headers.
inline constexpr uint32_t kExitShutdownFlags = 1;
inline constexpr uint32_t kExitRebootFlags = 2;
inline constexpr uint32_t kExitLogOffFlags = 0;

// The one call that really ends the session. The program's implementation
// calls ExitWindowsEx with the flags and a maintenance reason; tests record it.
class SessionControl {
 public:
  virtual ~SessionControl() = default;
  // Empty when Windows took the request, otherwise what to tell the user.
  virtual std::wstring EndSession(uint32_t exitWindowsFlags) = 0;
};
