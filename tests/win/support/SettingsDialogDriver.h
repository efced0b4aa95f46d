#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "win/support/ClockProcess.h"

// The settings dialog of a running clock, found and driven from the test
// process as a user would: the menu, the mouse and the keyboard.

// The window's shape as bytes: equal bytes, equal shape.
std::vector<char> ShapeOf(HWND w);

// A descendant of `parent` of a window class and, when given, a caption.
HWND FindDescendant(HWND parent, const std::wstring& className, const std::wstring& text = L"");

// The track bars of the dialog with a range, top to bottom.
std::vector<HWND> TrackBars(HWND dialog, int min, int max);

void ClickCentre(HWND w, int button = 1);
bool WaitGone(HWND w, DWORD timeoutMs);

// Waits until `check` holds; false after the time.
template <class Check>
bool WaitFor(Check check, DWORD timeoutMs = 3000) {
  for (DWORD waited = 0; waited < timeoutMs; waited += 100) {
    if (check()) return true;
    Sleep(100);
  }
  return check();
}

// Pixels of exactly `color` on the screen inside a window.
int PixelsOf(HWND w, COLORREF color);

// Whether the clock's picture changes within a few seconds: its second
// marker steps while the clock ticks.
bool Ticks(HWND clock);

// Right-clicks the clock, chooses "設定" and waits for the dialog.
HWND OpenSettings(HWND clock);

// Puts the clock clear of the centred dialog and of Wine's stand-alone tray.
void PlaceClock(HWND clock);

// Clicks the tab of page `index` of a dialog at `dpi` and waits until it
// shows.
bool ShowPage(HWND dialog, int index, int dpi = 96);

// A clock of the test's own with its settings dialog open, closed after
// the test.
class SettingsDialogFixture : public ::testing::Test {
 protected:
  void StartClock(const std::wstring& name, const std::string& ini = {});
  void TearDown() override;

  std::unique_ptr<ClockProcess> clock_;
  HWND window_ = nullptr;
  HWND dialog_ = nullptr;
};
