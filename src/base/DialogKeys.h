#pragma once

// What a key does in a dialog-like window before the focused control sees
// it. Plain values: the Win32 layer passes the virtual-key code and the
// modifier state, and acts on the answer.

// The virtual-key codes the rules name (the window system's values).
inline constexpr int kKeyTab = 0x09;
inline constexpr int kKeyEscape = 0x1B;
inline constexpr int kKeyPageUp = 0x21;
inline constexpr int kKeyPageDown = 0x22;
inline constexpr int kKeyLeft = 0x25;
inline constexpr int kKeyUp = 0x26;
inline constexpr int kKeyRight = 0x27;
inline constexpr int kKeyDown = 0x28;

struct KeyPress {
  int key = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

// Pages move with Ctrl+Tab / Ctrl+PageDown (next) and Ctrl+Shift+Tab /
// Ctrl+PageUp (previous), as in the system's own tabbed dialogs, wherever
// the focus is. +1, -1, or 0 for a key that changes no page.
int PageStepOf(const KeyPress& press);

// The page `step` away from `current` among `count` pages, going round at
// either end; -1 when there are no pages.
int SteppedPage(int current, int step, int count);

// Whether the key moves the focus or works a control by the keyboard, so
// that the focus must show from then on: Tab, the arrows and Esc alone or
// with Shift or Ctrl, and any key with Alt (mnemonics).
bool ShowsFocusCues(const KeyPress& press);
