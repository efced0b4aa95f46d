#pragma once
#include <cstdint>

// Pseudo-random integers 0 to 32767 in the sequence of rand() of the Windows
// C runtime. Never seeded, so every run makes the same moves.
class CrtRandom {
 public:
  int Next();

 private:
  uint32_t state_ = 1;
};

// The parts of the main window that the effects move and resize.
class EffectWindow {
 public:
  virtual ~EffectWindow() = default;
  virtual int Top() const = 0;
  virtual int Left() const = 0;
  virtual void SetTop(int top) = 0;
  virtual void SetLeft(int left) = 0;
  // ClockWidth: the client width that the last dial render recorded.
  virtual int ClockWidth() const = 0;
  virtual int ClientWidth() const = 0;
  virtual void SetClientWidth(int width) = 0;
  virtual void SetClientHeight(int height) = 0;
  // The main window's show handler: the full rebuild at the current size.
  virtual void FormShow() = 0;
};

// `count` passes, each moving the window 0 to 19 pixels down and then right
// and straight back; the window ends where it began.
void ShakeWindow(EffectWindow& window, CrtRandom& random, int count);

// `count` passes, each giving the clock a random square size of 100 to 299
// pixels and redrawing it; then the clock is made square at its old width.
void StretchWindow(EffectWindow& window, CrtRandom& random, int count);
