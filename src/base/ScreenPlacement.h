#pragma once
#include <span>

#include "base/PixelRect.h"

// Where the clock's window may lie on the screens, in screen pixels.
using ScreenRect = PixelRect;

// A window that meets no work area at all (a monitor was unplugged, the
// resolution dropped) runs unseen, and nothing could bring it back: it is
// moved onto the work area nearest to it, as little as needed to be whole
// on it (its top-left corner first, when it is larger). A window that
// meets any work area, however little, stays where the user put it. With
// no work areas the window stays too.
ScreenRect PlaceOnScreens(const ScreenRect& window, std::span<const ScreenRect> workAreas);

// The smallest clock the settings dialog's size bar makes, in pixels.
inline constexpr int kSmallestClockSize = 50;

// The clock's window as the settings file places it: its corner and its
// client size (the window has no frame).
struct ClockBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ClockBox&, const ClockBox&) = default;
};

// The window the clock comes up in, for the box a settings file asks for.
// A side smaller than the size bar's smallest leaves no usable clock and
// takes its default size. A box larger than the work area of its monitor
// (the one that holds its corner, or else the nearest) would be cut by the
// screen's edge: it is reduced to fit that work area, keeping its aspect
// (but no side below the smallest), and moved as little as needed to lie
// whole on it. Any other box is used as asked; with no work areas the box
// is used as asked apart from its small sides.
ClockBox UsableClockBox(const ClockBox& asked, int defaultWidth, int defaultHeight,
                        std::span<const ScreenRect> workAreas);

// What a save writes: the file's own value for each value that the clock
// still has as it came up in place of the file's (so a file is not taught
// a size this screen forced), the clock's value for everything else.
ClockBox BoxToSave(const ClockBox& now, const ClockBox& asked, const ClockBox& cameUp);
