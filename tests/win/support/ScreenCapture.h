#pragma once
#include <windows.h>

#include <vector>

// What the screen shows, as the user sees it.

// The screen inside `area` (screen coordinates), as 0x00RRGGBB, top row
// first; empty when the screen cannot be copied. The screen is copied at
// once: a pixel read at a time costs a round trip to the X server.
std::vector<DWORD> ScreenPixels(const RECT& area);
// The same inside a window's rectangle.
std::vector<DWORD> ScreenPixels(HWND w);

// A pixel of ScreenPixels as a COLORREF (0x00BBGGRR).
inline COLORREF ColorRefOf(DWORD pixel) {
  return RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
}

// The screen pixel at (x, y), as 0x00BBGGRR.
COLORREF ScreenPixel(int x, int y);
