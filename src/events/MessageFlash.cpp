/*
 * Advances colour and count together; the mask drops green's carry into blue.
 */
#include "events/MessageFlash.h"

bool MessageFlash::Step() {
  color_ = (color_ + kGreenStep) & kRedGreenMask;
  ++flashCount_;
  return flashCount_ > kLastStep;
}
