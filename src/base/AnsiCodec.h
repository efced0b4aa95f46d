#pragma once
#include <string>
#include <string_view>

// Conversion between the settings file's bytes (the ANSI code page,
// Shift-JIS on a Japanese system) and the wide text of the date-time and
// number routines. The Win32 layer converts with the system code page.
class AnsiCodec {
 public:
  virtual ~AnsiCodec() = default;
  virtual std::wstring ToWide(std::string_view ansi) const = 0;
  virtual std::string ToAnsi(std::wstring_view wide) const = 0;
};
