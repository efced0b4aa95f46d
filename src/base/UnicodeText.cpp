#include "base/UnicodeText.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

// A pair of surrogates is one code point; a surrogate without its partner
// stays as it is.
std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (IsHighSurrogate(c) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    AppendUtf8(out, c);
  }
  return out;
}

// The code points of the text. Surrogate codes in three bytes are taken as
// they are; an overlong form, a code beyond U+10FFFF or a broken sequence
// gives U+FFFD for its first byte, and decoding goes on after that byte.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    char32_t c = lead;
    char32_t least = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, c = lead & 0x07, least = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0x80) {
      length = 0;
    }
    for (size_t k = 1; length > 0 && k < length; ++k) {
      const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
      if ((next & 0xC0) != 0x80) {
        length = 0;
      } else {
        c = (c << 6) | (next & 0x3F);
      }
    }
    if (length == 0 || c < least || c > 0x10FFFF) {
      out += kReplacement;
      ++i;
    } else {
      out += c;
      i += length;
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char32_t c : DecodeUtf8(text)) AppendUtf16(out, c);
  return out;
}

// UTF-16 code units as bytes; `firstShift` is the shift of the unit's
// first byte: 0 for little-endian, 8 for big-endian.
std::string Utf16BytesToUtf8(std::string_view bytes, int firstShift) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) << firstShift |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << (8 - firstShift));
  }
  return Utf16ToUtf8(units);
}

std::string Utf8ToUtf16Bytes(std::string_view text, int firstShift) {
  std::string bytes;
  for (const char16_t unit : Utf8ToUtf16(text)) {
    bytes += static_cast<char>(unit >> firstShift & 0xFF);
    bytes += static_cast<char>(unit >> (8 - firstShift) & 0xFF);
  }
  return bytes;
}

}  // namespace

std::string Utf16LeToUtf8(std::string_view bytes) { return Utf16BytesToUtf8(bytes, 0); }
std::string Utf8ToUtf16Le(std::string_view text) { return Utf8ToUtf16Bytes(text, 0); }
std::string Utf16BeToUtf8(std::string_view bytes) { return Utf16BytesToUtf8(bytes, 8); }
std::string Utf8ToUtf16Be(std::string_view text) { return Utf8ToUtf16Bytes(text, 8); }

std::string WideToUtf8(std::wstring_view wide) {
  if constexpr (kWideIsUtf16) {
    return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
  } else {
    std::string out;
    for (const wchar_t c : wide) {
      const auto code = static_cast<char32_t>(c);
      AppendUtf8(out, code <= 0x10FFFF ? code : kReplacement);
    }
    return out;
  }
}

std::wstring Utf8ToWide(std::string_view text) {
  if constexpr (kWideIsUtf16) {
    const std::u16string units = Utf8ToUtf16(text);
    return std::wstring(units.begin(), units.end());
  } else {
    const std::u32string codes = DecodeUtf8(text);
    return std::wstring(codes.begin(), codes.end());
  }
}
