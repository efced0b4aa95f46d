#pragma once
#include "base/Color.h"

// The colour of the flashing message window. From red the green part rises
// in steps of 16 and wraps (a cycle of 16 steps); the 151st step, about
// 30 seconds after the window was shown, closes it.
class MessageFlash {
 public:
  static constexpr Color kStartColor = 0x0000FF;  // clRed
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
