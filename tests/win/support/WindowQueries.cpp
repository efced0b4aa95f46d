/*
 * Wraps Win32 window queries so that results come back by value, zeroed or empty if the call
 * fails.
 */
#include "win/support/WindowQueries.h"

RECT WindowRectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

SIZE ClientSizeOf(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
  return {r.right, r.bottom};
}

std::wstring ClassOf(HWND w) {
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  return name;
}

std::wstring TextOf(HWND w) {
  wchar_t text[256] = {};
  GetWindowTextW(w, text, 256);
  return text;
}

DWORD ProcessOf(HWND w) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  return pid;
}

bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }
