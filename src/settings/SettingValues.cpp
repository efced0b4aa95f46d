/*
 * Converts setting values between their text and numeric forms, for 32-bit integers and
 * single-precision numbers. Each parser moves one index through the text and gives nullopt unless
 * everything is used up, so a half-readable value never yields a number. The single parser first
 * rebuilds the number with "." as its separator and leaves the conversion to from_chars; the
 * formatter works the other way, from "." to the locale's separator.
 */
#include "settings/SettingValues.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Gives -1 for a character outside the base, which is how ParseIntegerText rejects trailing blanks
// and stray letters.
int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

std::optional<int32_t> ParseIntegerText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    i += 1;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    i += 1;
  }
  // Empty text, a lone sign and a bare prefix such as "$" end here, without a digit.
  if (i == text.size()) return std::nullopt;
  // A negative decimal may go one further, because -2147483648 is a valid value.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    // Checking after each digit keeps the product below 2^36, so even a very long text cannot
    // overflow the 64 bits.
    if (magnitude > limit) return std::nullopt;
  }
  uint32_t bits = static_cast<uint32_t>(magnitude);
  // Negating as unsigned wraps instead of overflowing: "-1" becomes 0xFFFFFFFF and returns as -1.
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

std::wstring FormatSingleText(float value, std::wstring_view decimalSeparator) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", static_cast<double>(value));
  std::string text = buffer;
  // The exponent goes without "+" and leading zeros: 1E20, 1E-5.
  const size_t e = text.find('E');
  if (e != std::string::npos) {
    const bool negative = text[e + 1] == '-';
    size_t digits = e + 1;
    while (digits < text.size() && (text[digits] == '+' || text[digits] == '-' || text[digits] == '0'))
      ++digits;
    text = text.substr(0, e + 1) + (negative ? "-" : "") + text.substr(digits);
  }
  std::wstring wide;
  for (char c : text) {
    if (c == '.') {
      wide += decimalSeparator;
    } else {
      wide += static_cast<wchar_t>(c);
    }
  }
  return wide;
}

std::optional<float> ParseSingleText(std::wstring_view text, std::wstring_view decimalSeparator) {
  std::string number;  // the same number in the form from_chars reads
  size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && text[i] == L' ') ++i;
  };
  const auto takeDigits = [&] {
    size_t count = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++count) number += static_cast<char>(text[i]);
    return count;
  };

  skipBlanks();
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    // A leading "+" is dropped because from_chars does not accept one; the exponent's sign may
    // stay.
    if (text[i] == L'-') number += '-';
    ++i;
  }
  size_t digits = takeDigits();
  if (!decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator)) {
    number += '.';
    i += decimalSeparator.size();
    digits += takeDigits();
  }
  // Digits on both sides count together: with a "," separator, "5," and ",5" pass but "," alone
  // fails.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    number += 'e';
    ++i;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) number += static_cast<char>(text[i++]);
    if (takeDigits() == 0) return std::nullopt;
  }
  skipBlanks();
  if (i != text.size()) return std::nullopt;

  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  // Tested while still a double, so the cast cannot overflow: "1E39" is refused, while "1E-50"
  // becomes 0.
  if (std::fabs(value) > FLT_MAX) return std::nullopt;
  return static_cast<float>(value);
}
