#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "base/PixelRect.h"

// How the clock lives among the other windows of the desktop: its window
// style, when it steps aside for a full-screen program, and which clock a
// settings file belongs to.

// What the clock's window is asked to be.
struct DesktopFlags {
  bool clickThrough = false;  // every click goes to the window below
  bool smoothEdges = false;   // the picture is a per-pixel alpha bitmap, not a region
};

// The extended style and the way the picture reaches the screen.
struct DesktopStyle {
  bool layered = false;      // WS_EX_LAYERED
  bool transparent = false;  // WS_EX_TRANSPARENT
  // SetLayeredWindowAttributes with alpha 255: a layered window cut by a
  // region shows nothing until it is given a constant alpha.
  bool constantAlpha = false;
  friend bool operator==(const DesktopStyle&, const DesktopStyle&) = default;
};

// Click-through needs a layered window, since only a layered window lets
// WS_EX_TRANSPARENT pass the clicks on; smooth edges are layered anyway and
// draw with UpdateLayeredWindow; a clock cut by a region that is layered
// only for click-through shows its picture through a constant alpha.
DesktopStyle DesktopStyleFor(const DesktopFlags& flags);

// True when going from `from` to `to` must clear WS_EX_LAYERED and set it
// again: once a window was given a constant alpha, UpdateLayeredWindow
// fails on it until it is layered anew.
bool MustRelayer(const DesktopStyle& from, const DesktopStyle& to);

// The window in front, as the full-screen rule sees it.
struct ForegroundWindow {
  bool ownProgram = false;      // a window of the clock's own process
  bool desktopOrShell = false;  // the desktop, the shell's window or its task bar
  PixelRect window;             // its rectangle on the screen
  PixelRect monitor;            // the whole of the monitor it is on
};

// The clock hides while the option is on and another program's window in
// front covers the whole of its monitor; the desktop and the shell cover
// their monitor too but are no full-screen program. No window in front
// (nothing is active) hides nothing.
bool HidesForFullScreen(bool option, const std::optional<ForegroundWindow>& front);

// The name of the mutex that one clock per settings file holds: made from
// the file's full path, already case-folded as Windows compares file names.
// A backslash would name a namespace, so it is written as a slash; a path
// too long for an object name is replaced by its hash.
std::wstring ClockMutexName(std::wstring_view foldedSettingsPath);
