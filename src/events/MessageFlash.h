#pragma once
#include "base/Color.h"

// The colour of the flashing message window. From red the green part rises
// in steps of 16 and wraps (a cycle of 16 steps); the 151st step, about
// 30 seconds after the window was shown, closes it.
class MessageFlash {
 public:
  static constexpr Color kStartColor = 0x0000FF;  // clRed
  // One step: 16 more in the green byte; the mask keeps red and green, so
  // green wraps from 240 back to 0.
  static constexpr Color kGreenStep = 16 << 8;
  static constexpr Color kRedGreenMask = 0xFFFF;
  static constexpr unsigned kIntervalMs = 200;
  static constexpr int kLastStep = 150;

  // One timer step. Returns true when the window must close now.
  bool Step();

  Color CurrentColor() const { return color_; }
  int FlashCount() const { return flashCount_; }

 private:
  Color color_ = kStartColor;
  int flashCount_ = 0;
};

// The first line of the message window, the moment it was created.
inline constexpr wchar_t kMessageTimePattern[] = L"mm/dd hh:mm";
inline constexpr wchar_t kMessageClickLine[] = L"Click Me!!Click Me!!Click Me!!Click Me!!";
