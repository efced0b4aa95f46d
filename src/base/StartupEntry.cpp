#include "base/StartupEntry.h"

#include <cstdio>

#include "base/UnicodeText.h"

namespace {

// Lower-case letters and how they become upper case: a run of letters
// [first, last] moves by `delta`; with `pairs`, only every other code in
// the run is lower case (upper and lower alternate, upper first).
struct CaseRun {
  char16_t first;
  char16_t last;
  int delta;
  bool pairs;
};

constexpr CaseRun kCaseRuns[] = {
    {u'a', u'z', -32, false},
    {u'\u00E0', u'\u00F6', -32, false},  // à..ö
    {u'\u00F8', u'\u00FE', -32, false},  // ø..þ
    {u'\u00FF', u'\u00FF', 0x178 - 0xFF, false},  // ÿ
    {u'\u0101', u'\u012F', -1, true},  // Latin Extended-A, first half
    {u'\u0133', u'\u0137', -1, true},
    {u'\u013A', u'\u0148', -1, true},
    {u'\u014B', u'\u0177', -1, true},
    {u'\u017A', u'\u017E', -1, true},
    {u'\u03AC', u'\u03AC', -38, false},  // ά
    {u'\u03AD', u'\u03AF', -37, false},  // έ ή ί
    {u'\u03B1', u'\u03C1', -32, false},  // α..ρ
    {u'\u03C2', u'\u03C2', -31, false},  // final ς as Σ
    {u'\u03C3', u'\u03CB', -32, false},  // σ..ϋ
    {u'\u03CC', u'\u03CC', -64, false},  // ό
    {u'\u03CD', u'\u03CE', -63, false},  // ύ ώ
    {u'\u0430', u'\u044F', -32, false},  // а..я
    {u'\u0450', u'\u045F', -80, false},  // ѐ..џ
    {u'\u0461', u'\u0481', -1, true},
    {u'\u048B', u'\u04BF', -1, true},
    {u'\u04C2', u'\u04CE', -1, true},
    {u'\u04D1', u'\u052F', -1, true},
    {u'\uFF41', u'\uFF5A', -32, false},  // full-width ａ..ｚ
};

wchar_t UpperCase(wchar_t c) {
  for (const CaseRun& run : kCaseRuns) {
    if (c < static_cast<wchar_t>(run.first) || c > static_cast<wchar_t>(run.last)) continue;
    if (run.pairs && (c - run.first) % 2 != 0) return c;
    return static_cast<wchar_t>(c + run.delta);
  }
  return c;
}

bool EqualsCaseBlind(std::wstring_view a, std::wstring_view b) {
  return FoldPathCase(a) == FoldPathCase(b);
}

}  // namespace

std::wstring FoldPathCase(std::wstring_view path) {
  std::wstring folded(path);
  for (wchar_t& c : folded) c = UpperCase(c);
  return folded;
}

std::uint32_t Fnv1a32(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char b : bytes) {
    hash ^= b;
    hash *= 16777619u;
  }
  return hash;
}

std::wstring StartupValueName(std::wstring_view exeFolder) {
  const std::uint32_t hash = Fnv1a32(Utf8ToUtf16Le(WideToUtf8(FoldPathCase(exeFolder))));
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
  if (args.size() != 2 || !EqualsCaseBlind(args[0], L"/startup")) return StartupSwitch::None;
  if (EqualsCaseBlind(args[1], L"on")) return StartupSwitch::On;
  if (EqualsCaseBlind(args[1], L"off")) return StartupSwitch::Off;
  return StartupSwitch::None;
}
