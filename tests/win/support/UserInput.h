#pragma once
#include <windows.h>

#include <string>

// Drives the display as a user would: xdotool on the X server that Wine
// draws on (Wine starts Unix programs like Windows ones).
// Wine cannot report a Unix program's exit code, so there is no result:
// tests look at what the input did.
void Xdotool(const std::string& args);

// Moves the pointer there, rests, then clicks (1 left, 3 right). Events
// sent all at once can reach the program before it has seen the pointer
// arrive; a user is never that fast.
void ClickAt(int x, int y, int button);

// Presses the left button at a screen point, moves by (dx, dy) in two
// steps and lets go.
void DragBy(int x, int y, int dx, int dy);

// Right-clicks at a screen point and waits for a popup menu to open.
HWND RightClickForMenu(int x, int y, DWORD timeoutMs = 5000);

// Chooses the menu entry `index` (separators not counted) of the open
// popup menu with the keyboard.
void ChooseMenuEntry(int index);

// Whether a popup menu is open anywhere on the screen.
HWND OpenPopupMenu();
