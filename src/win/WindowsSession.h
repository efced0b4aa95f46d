#pragma once
#include "base/SessionControl.h"

// Ends the Windows session for real: shut down, restart or log off.
class WindowsSession final : public SessionControl {
 public:
  std::wstring EndSession(uint32_t exitWindowsFlags) override;
};
