/*
 * Shakes or resizes a window by pseudo-random amounts and then restores it; both effects advance
 * the caller's generator, so their order affects the moves.
 */
#include "events/WindowEffects.h"

int CrtRandom::Next() {
  // Unsigned arithmetic wraps at 32 bits. From state 1 the new state is 2745024, and the result is
  // 41.
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7FFF);
}

void ShakeWindow(EffectWindow& window, CrtRandom& random, int count) {
  for (int pass = 0; pass < count; ++pass) {
    const int top = window.Top();
    const int left = window.Left();
    window.SetTop(top + random.Next() % 20);
    window.SetLeft(left + random.Next() % 20);
    window.SetTop(top);
    window.SetLeft(left);
  }
}

void StretchWindow(EffectWindow& window, CrtRandom& random, int count) {
  // Read before the loop, because the redraws there can record a new clock width.
  const int width = window.ClockWidth();
  for (int pass = 0; pass < count; ++pass) {
    window.SetClientWidth(100 + random.Next() % 200);
    // The window system may have adjusted the width: keep the clock square.
    window.SetClientHeight(window.ClientWidth());
    window.FormShow();
  }
  window.SetClientWidth(width);
  window.SetClientHeight(width);
  window.FormShow();
}
