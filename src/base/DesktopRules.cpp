/*
 * Pure decisions about the clock's window, drawn from plain values without touching the window
 * system. DesktopStyleFor turns flags into a style, and MustRelayer compares two such styles, the
 * present and the wanted one. The other two functions stand alone and keep no state.
 */
#include "base/DesktopRules.h"

#include <algorithm>
#include <cstdio>

#include "base/StartupEntry.h"
#include "base/UnicodeText.h"

DesktopStyle DesktopStyleFor(const DesktopFlags& flags) {
  DesktopStyle style;
  style.layered = flags.clickThrough || flags.smoothEdges;
  style.transparent = flags.clickThrough;
  // Click-through alone gives constant alpha; with smooth edges as well, the window is layered but
  // the alpha stays off.
  style.constantAlpha = style.layered && !flags.smoothEdges;
  return style;
}

bool MustRelayer(const DesktopStyle& from, const DesktopStyle& to) {
  return from.constantAlpha && to.layered && !to.constantAlpha;
}

bool HidesForFullScreen(bool option, const std::optional<ForegroundWindow>& front) {
  if (!option || !front || front->ownProgram || front->desktopOrShell) return false;
  return !IsEmpty(front->monitor) && front->window == front->monitor;
}

std::wstring ClockMutexName(std::wstring_view foldedSettingsPath) {
  // Object names are limited to MAX_PATH characters; room is left for the
  // suffix of the clock's shared objects that go by the same name.
  constexpr std::size_t kMaxName = 240;
  const std::wstring prefix = L"Quorvel:";
  // The prefix has 8 characters, so a path of 231 still fits and one of 232 is hashed.
  if (prefix.size() + foldedSettingsPath.size() < kMaxName) {
    std::wstring name = prefix + std::wstring(foldedSettingsPath);
    std::replace(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), L'\\', L'/');
    return name;
  }
  const std::uint32_t value = Fnv1a32(Utf8ToUtf16Le(WideToUtf8(foldedSettingsPath)));
  wchar_t hash[9];
  std::swprintf(hash, 9, L"%08X", static_cast<unsigned>(value));
  return L"Quorvel#" + std::wstring(hash);
}
