/*
 * Creates bare popup windows of a class registered on first use.
 */
#include "win/support/PlainWindow.h"

namespace {

constexpr wchar_t kClassName[] = L"QuorvelPlainTestWindow";

}  // namespace

HWND CreatePlainPopup(DWORD exStyle, const RECT& place) {
  // The static runs the registration once per process, as registering the same name twice would
  // fail. A failed attempt is kept as 0, so later calls return null too.
  static const ATOM registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassW(&wc);
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(exStyle, kClassName, L"", WS_POPUP, place.left, place.top,
                         place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}
