#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Value texts of the settings file. Each kind of value has one text form
// for writing and a wider set of forms that reading accepts, since the file
// may have been edited by hand.

// Decimal with an optional sign, or hexadecimal after "$", "x" or "0x" (any
// case; up to 8 digits, taken as the 32 bits of the value). Leading blanks
// are allowed, nothing after the number. nullopt for anything else and for
// a decimal outside the 32-bit range.
std::optional<int32_t> ParseIntegerText(std::string_view text);

// The general format with at most 15 significant digits of the value
// widened to double: 0.35f is "0.349999994039536", 1e-5f "9.99999974737875E-6".
std::wstring FormatSingleText(float value, std::wstring_view decimalSeparator);

// Digits with the locale's decimal separator and an optional exponent,
// blanks around allowed. nullopt for anything else and for a value outside
// the range of a single.
std::optional<float> ParseSingleText(std::wstring_view text, std::wstring_view decimalSeparator);
