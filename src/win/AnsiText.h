#pragma once
#include <string>
#include <string_view>

#include "base/AnsiCodec.h"

// Text in the system's ANSI code page (CP_ACP), as the settings file and the
// alarm message file hold it.
std::wstring AnsiToWide(std::string_view ansi);
std::string WideToAnsi(std::wstring_view wide);

class AnsiText : public AnsiCodec {
 public:
  std::wstring ToWide(std::string_view ansi) const override { return AnsiToWide(ansi); }
  std::string ToAnsi(std::wstring_view wide) const override { return WideToAnsi(wide); }
};
