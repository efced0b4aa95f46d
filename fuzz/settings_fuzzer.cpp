// Any file loads into the settings, and the settings then save.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/IniDocument.h"
#include "settings/SettingsCodec.h"

namespace {

// Each byte maps to the character of the same value, so ToAnsi undoes ToWide exactly and no system
// code page is needed.
class Latin1Codec : public AnsiCodec {
 public:
  std::wstring ToWide(std::string_view ansi) const override {
    std::wstring wide;
    // Without the unsigned step a signed char would be sign-extended: 0x8E must become 0x008E, not
    // 0xFF8E, which ToAnsi would turn into '?'.
    for (char c : ansi) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
  }
  std::string ToAnsi(std::wstring_view wide) const override {
    std::string ansi;
    for (wchar_t c : wide) ansi += c < 0x100 ? static_cast<char>(c) : '?';
    return ansi;
  }
};

class FixedClock : public ClockSource {
 public:
  // A constant time makes a failing input fail again when replayed.
  double Now() const override { return 45366.2952430556; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocaleData japanese = JapaneseLocale();
  static const LocaleData english = EnglishLocale();
  static const FixedClock clock;
  static const Latin1Codec ansi;
  // The first byte picks the locale, so both time formats get fuzzed.
  const SettingsContext context{size > 0 && (data[0] & 1) ? english : japanese, clock, ansi};

  // The locale byte stays part of the file: one starting with '[' (0x5B, odd) is read with the
  // English locale.
  IniDocument ini(std::string(reinterpret_cast<const char*>(data), size));
  ClockSettings settings;
  WindowPlacement placement{10, 20, 200, 200};
  ReadClockSettings(ini, settings, placement, context);
  WriteClockSettings(ini, settings, placement, context);
  return 0;
}
