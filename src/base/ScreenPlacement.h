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

// The client size applied to the window: what the screens can show (the
// virtual screen's size along that axis) at most, and never below zero.
int ShowableClientSize(int requested, int screenSize);
