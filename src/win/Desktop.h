#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "base/DesktopRules.h"
#include "win/Handles.h"

// The window in front, for the full-screen rule; nothing when no window is
// active.
std::optional<ForegroundWindow> ReadForegroundWindow();

// Gives `window` the extended style and constant alpha of `to`, coming from
// `from`, at run time: the frame is recomputed so the system takes the new
// style at once.
void SetDesktopStyle(HWND window, const DesktopStyle& from, const DesktopStyle& to);

// The message a second start of the clock sends to the one that runs for
// the same settings file: come to the front, and out of the tray.
UINT ComeForwardMessage();

// One clock per settings file: the first start holds a named mutex for the
// file and publishes its main window beside it, in a small shared memory
// block of the same name, so that a later start finds exactly that window.
class SingleClock {
 public:
  explicit SingleClock(const std::wstring& settingsFile);
  SingleClock(const SingleClock&) = delete;
  SingleClock& operator=(const SingleClock&) = delete;

  // False when another clock runs for this settings file.
  bool First() const { return first_; }
  // Tells the running clock to come forward (it may still be starting up
  // and have no window yet: then nothing comes).
  void BringRunningForward() const;
  // The first clock's main window, for later starts to find.
  void Publish(HWND window) const;

 private:
  KernelHandle mutex_;
  KernelHandle shared_;
  bool first_ = true;
};
