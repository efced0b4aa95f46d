#include "base/DialogKeys.h"

namespace {

struct PageKey {
  int key;
  bool shift;
  int step;
};

// With Ctrl held; Alt turns each into another command.
constexpr PageKey kPageKeys[] = {
    {kKeyTab, false, +1},
    {kKeyTab, true, -1},
    {kKeyPageDown, false, +1},
    {kKeyPageUp, false, -1},
};

constexpr int kNavigationKeys[] = {kKeyTab,  kKeyEscape, kKeyLeft,
                                   kKeyUp,   kKeyRight,  kKeyDown};

}  // namespace

int PageStepOf(const KeyPress& press) {
  if (!press.ctrl || press.alt) return 0;
  for (const PageKey& k : kPageKeys) {
    // Shift with PageUp or PageDown still moves the page its own way.
    const bool shiftMatters = k.key == kKeyTab;
    if (k.key == press.key && (!shiftMatters || k.shift == press.shift)) return k.step;
  }
  return 0;
}

int SteppedPage(int current, int step, int count) {
  if (count <= 0) return -1;
  const int from = current < 0 ? 0 : current % count;
  return ((from + step) % count + count) % count;
}

bool ShowsFocusCues(const KeyPress& press) {
  if (press.alt) return true;
  for (int key : kNavigationKeys) {
    if (key == press.key) return true;
  }
  return false;
}
