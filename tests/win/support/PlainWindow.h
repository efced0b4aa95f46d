#pragma once
#include <windows.h>

// A popup window of the test's own that leaves every message to the
// system: a surface for a renderer to shape or draw on, without the
// program's forms. `place` is in screen coordinates; null on failure.
HWND CreatePlainPopup(DWORD exStyle, const RECT& place);
