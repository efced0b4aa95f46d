/*
 * Supplies the text for the start-up value and reads the switch that controls it, leaving the
 * registry itself to the caller. StartupValueName hashes the folder it is given without folding
 * it, so two spellings of one folder would give two names.
 */
#include "base/StartupEntry.h"

#include <cstdio>

#include "base/UnicodeText.h"

namespace {

// Switch words are ASCII: only its letters are folded.
bool EqualsCaseBlind(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::uint32_t Fnv1a32(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  // Unsigned bytes keep values from 0x80 up from being sign-extended into the hash; the
  // multiplication wraps modulo 2^32.
  for (unsigned char b : bytes) {
    hash ^= b;
    hash *= 16777619u;
  }
  return hash;
}

std::wstring StartupValueName(std::wstring_view foldedFolder) {
  const std::uint32_t hash = Fnv1a32(Utf8ToUtf16Le(WideToUtf8(std::wstring(foldedFolder))));
  // Eight digits and the terminating NUL.
  wchar_t digits[9];
  std::swprintf(digits, 9, L"%08X", static_cast<unsigned>(hash));
  return L"Quorvel" + std::wstring(digits);
}

std::wstring StartupValueData(std::wstring_view exePath) {
  return L"\"" + std::wstring(exePath) + L"\"";
}

std::wstring_view FolderOfPath(std::wstring_view path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? path : path.substr(0, slash);
}

StartupSwitch ParseStartupSwitch(std::span<const std::wstring_view> args) {
  // Exactly two arguments are needed; "/startup on" followed by a third word gives None.
  if (args.size() != 2 || !EqualsCaseBlind(args[0], L"/startup")) return StartupSwitch::None;
  if (EqualsCaseBlind(args[1], L"on")) return StartupSwitch::On;
  if (EqualsCaseBlind(args[1], L"off")) return StartupSwitch::Off;
  return StartupSwitch::None;
}
