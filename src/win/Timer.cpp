/*
 * Runs a periodic handler through WM_TIMER messages sent to a hidden message-only window, one for
 * each timer object. The window carries a pointer to its object, which the shared window procedure
 * uses to find the handler, so the thread must run a message loop.
 */
#include "win/Timer.h"

#include <exception>

#include "win/Application.h"

namespace {
const wchar_t kTimerClass[] = L"QuorvelTimer";
constexpr UINT_PTR kTimerId = 1;
}  // namespace

TTimer::TTimer(unsigned intervalMs, bool enabled) : interval_(intervalMs), enabled_(enabled) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &TTimer::WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kTimerClass;
    RegisterClassW(&wc);
    registered = true;
  }
  window_.reset(CreateWindowExW(0, kTimerClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr));
  // The window keeps this raw address, so the object must stay at the same place while the window
  // lives.
  SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  Restart();
}

void TTimer::SetEnabled(bool on) {
  enabled_ = on;
  Restart();
}

void TTimer::Restart() {
  KillTimer(window_.get(), kTimerId);
  if (enabled_ && interval_ > 0) SetTimer(window_.get(), kTimerId, interval_, nullptr);
}

LRESULT CALLBACK TTimer::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER) {
    auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // KillTimer does not remove a WM_TIMER already queued, so a late one is dropped here.
    if (timer && timer->enabled_ && timer->onTimer_) {
      try {
        timer->onTimer_(timer);
      } catch (const std::exception& e) {
        // An exception must not leave a window procedure and pass through Windows' own frames.
        Application->ShowException(e);
      }
    }
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
