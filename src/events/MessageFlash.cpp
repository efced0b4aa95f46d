#include "events/MessageFlash.h"

bool MessageFlash::Step() {
  color_ = (color_ + 4096) & 0xFFFF;
  ++flashCount_;
  return flashCount_ > kLastStep;
}
