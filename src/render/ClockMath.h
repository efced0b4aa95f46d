#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Color.h"

// The arithmetic that turns clock geometry into pixels. Every coordinate is
// exact to the pixel, so the rule is fixed to the bit: every expression
// runs in 80-bit extended precision from the stored operands, decimal
// constants enter as the nearest double, and 32-bit float fields round
// when they are stored. A single bit matters: for a 200-pixel clock
// 100 - 0.2 * 200 is just under 60 in extended precision, so the first
// date line lies at y = 59.
using Ext = long double;
static_assert(std::numeric_limits<Ext>::digits >= 64,
              "the clock's coordinates need 80-bit extended long double (x86 g++ or mingw)");

// One step of angle: a minute or second mark, a fifth of an hour. 3.14/30,
// not pi/30: 60 steps fall 0.0032 short of a full turn, and every mark,
// hand and marker is placed with this step.
inline constexpr float AngleStep = static_cast<float>(3.14 / 30);

// The program's own constants that were extended values rather than
// doubles: the twelfth of a step per minute of the hour hand, and the
// percent of a hand's tail.
inline constexpr Ext OneTwelfth = 1.0L / 12.0L;
inline constexpr Ext Percent = 0.01L;

// Sine and cosine receive the angle as a double and answer in extended
// precision.
inline Ext SinOf(Ext angle) { return std::sin(static_cast<Ext>(static_cast<double>(angle))); }
inline Ext CosOf(Ext angle) { return std::cos(static_cast<Ext>(static_cast<double>(angle))); }

// Truncation toward zero. Values beyond the 32-bit range (only nonsense
// settings produce them) saturate, and NaN gives 0.
inline int32_t Trunc(Ext value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<Ext>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (value >= static_cast<Ext>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

// Storing into a 32-bit float field rounds to nearest.
inline float ToSingle(Ext value) { return static_cast<float>(value); }

// c - k * (c / divisor) for each of red, green and blue, integer division.
inline Color Darken(Color color, int k, int divisor) {
  auto dim = [&](int c) { return c - k * (c / divisor); };
  return MakeColor(dim(RedOf(color)), dim(GreenOf(color)), dim(BlueOf(color)));
}

// Shade k (0 to 3) of a hand colour; the dots' shade is shade 3.
inline Color HandShade(Color color, int k) { return Darken(color, k, 9); }
inline Color DotShade(Color color) { return HandShade(color, 3); }

// Numerals darken from 1 to 12, their background boxes too, the blue of
// the box more slowly.
inline Color NumeralTextColor(Color color, int numeral) { return Darken(color, numeral, 30); }
inline Color NumeralBackColor(Color color, int numeral) {
  const Color text = NumeralTextColor(color, numeral);
  const int blue = BlueOf(color);
  return MakeColor(RedOf(text), GreenOf(text), blue - numeral * (blue / 50));
}
