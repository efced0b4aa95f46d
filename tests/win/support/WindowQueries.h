#pragma once
#include <windows.h>

#include <string>

// What the tests ask of a window, their own or another process's.

// In screen coordinates, the frame included.
RECT WindowRectOf(HWND w);
SIZE ClientSizeOf(HWND w);
std::wstring ClassOf(HWND w);
// The caption, or a control's text.
std::wstring TextOf(HWND w);
DWORD ProcessOf(HWND w);

bool operator==(const RECT& a, const RECT& b);
