/*
 * Reads facts about the window in front, switches a window's extended styles, and lets starts that
 * share a settings file find one another. The constructor of SingleClock opens a mutex and a small
 * shared section under names derived from the folded settings path. The running clock publishes
 * its window handle in that section; a later start reads it and posts the registered message to
 * that window.
 */
#include "win/Desktop.h"

#include <cstdint>

#include "win/Files.h"

namespace {

bool IsDesktopOrShell(HWND window) {
  if (window == GetDesktopWindow() || window == GetShellWindow()) return true;
  wchar_t name[32] = {};
  // A longer class name is cut to 31 characters and still matches none of the names below, the
  // longest having 13.
  GetClassNameW(window, name, 32);
  // The desktop's two windows and the task bar.
  for (const wchar_t* shell : {L"Progman", L"WorkerW", L"Shell_TrayWnd"}) {
    if (lstrcmpW(name, shell) == 0) return true;
  }
  return false;
}

PixelRect PixelRectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The published window handle, as a fixed-size value for 32- and 64-bit
// clocks alike.
using SharedWindow = std::uint64_t;

}  // namespace

std::optional<ForegroundWindow> ReadForegroundWindow() {
  const HWND front = GetForegroundWindow();
  // Windows can have no foreground window for a moment, for instance while activation changes.
  if (!front) return std::nullopt;
  ForegroundWindow facts;
  DWORD pid = 0;
  GetWindowThreadProcessId(front, &pid);
  facts.ownProgram = pid == GetCurrentProcessId();
  facts.desktopOrShell = IsDesktopOrShell(front);
  RECT window{};
  GetWindowRect(front, &window);
  facts.window = PixelRectOf(window);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(front, MONITOR_DEFAULTTONEAREST), &monitor)) {
    facts.monitor = PixelRectOf(monitor.rcMonitor);
  }
  return facts;
}

void SetDesktopStyle(HWND window, const DesktopStyle& from, const DesktopStyle& to) {
  LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  // Windows refuses UpdateLayeredWindow after SetLayeredWindowAttributes until the layered bit has
  // been cleared and set again, so the bit must really leave the window here. exStyle keeps the
  // old value for the second write.
  if (MustRelayer(from, to)) SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
  exStyle &= ~static_cast<LONG_PTR>(WS_EX_LAYERED | WS_EX_TRANSPARENT);
  if (to.layered) exStyle |= WS_EX_LAYERED;
  if (to.transparent) exStyle |= WS_EX_TRANSPARENT;
  SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle);
  if (to.constantAlpha) SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT ComeForwardMessage() { return RegisterWindowMessageW(L"Quorvel.ComeForward"); }

SingleClock::SingleClock(const std::wstring& settingsFile) {
  const std::wstring name = ClockMutexName(FoldPathCase(settingsFile));
  mutex_.reset(CreateMutexW(nullptr, FALSE, name.c_str()));
  // Read the error before CreateFileMappingW overwrites it. With no mutex at all, this start
  // counts as the first.
  first_ = !(mutex_ && GetLastError() == ERROR_ALREADY_EXISTS);
  // A new section starts zeroed, so a reader that comes before Publish gets a null handle and
  // BringRunningForward gives up.
  shared_.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                   sizeof(SharedWindow), (name + L".window").c_str()));
}

void SingleClock::Publish(HWND window) const {
  if (!shared_) return;
  void* view = MapViewOfFile(shared_.get(), FILE_MAP_WRITE, 0, 0, sizeof(SharedWindow));
  if (!view) return;
  *static_cast<volatile SharedWindow*>(view) = reinterpret_cast<std::uintptr_t>(window);
  UnmapViewOfFile(view);
}

void SingleClock::BringRunningForward() const {
  if (!shared_) return;
  const void* view = MapViewOfFile(shared_.get(), FILE_MAP_READ, 0, 0, sizeof(SharedWindow));
  if (!view) return;
  const HWND window = reinterpret_cast<HWND>(
      static_cast<std::uintptr_t>(*static_cast<const volatile SharedWindow*>(view)));
  UnmapViewOfFile(view);
  if (!window || !IsWindow(window)) return;
  // This start was the user's last act: it may hand the front to the clock.
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // Must precede the post, so that the permission is there when the clock handles the message.
  AllowSetForegroundWindow(pid);
  PostMessageW(window, ComeForwardMessage(), 0, 0);
}
