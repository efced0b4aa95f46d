#include "win/support/SettingsDialogDriver.h"

#include <commctrl.h>

#include <algorithm>

#include "win/support/FaketimeClock.h"
#include "win/support/ScreenCapture.h"
#include "win/support/UserInput.h"
#include "win/support/WindowQueries.h"

// The window's shape as bytes: equal bytes, equal shape.
std::vector<char> ShapeOf(HWND w) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  std::vector<char> data;
  if (GetWindowRgn(w, rgn) != ERROR) {
    data.resize(GetRegionData(rgn, 0, nullptr));
    GetRegionData(rgn, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
  }
  DeleteObject(rgn);
  return data;
}

namespace {

// Menu entries in order, separators not counted.
constexpr int kCustomEntry = 5;

struct Found {
  std::wstring className;
  std::wstring text;
  HWND result = nullptr;
};

}  // namespace

// A descendant of `parent` of a window class and, when given, a caption.
HWND FindDescendant(HWND parent, const std::wstring& className, const std::wstring& text) {
  Found f{className, text};
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM p) -> BOOL {
        auto* f = reinterpret_cast<Found*>(p);
        if (lstrcmpiW(ClassOf(w).c_str(), f->className.c_str()) == 0 &&
            (f->text.empty() || f->text == TextOf(w))) {
          f->result = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&f));
  return f.result;
}

// The track bars of the dialog, top to bottom on their page, with a range.
std::vector<HWND> TrackBars(HWND dialog, int min, int max) {
  struct Search {
    int min, max;
    std::vector<HWND> bars;
  } s{min, max, {}};
  EnumChildWindows(
      dialog,
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (lstrcmpiW(ClassOf(w).c_str(), TRACKBAR_CLASSW) == 0 &&
            SendMessageW(w, TBM_GETRANGEMIN, 0, 0) == s->min &&
            SendMessageW(w, TBM_GETRANGEMAX, 0, 0) == s->max) {
          s->bars.push_back(w);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&s));
  std::sort(s.bars.begin(), s.bars.end(),
            [](HWND a, HWND b) { return WindowRectOf(a).top < WindowRectOf(b).top; });
  return s.bars;
}

void ClickCentre(HWND w, int button) {
  const RECT r = WindowRectOf(w);
  ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2, button);
}

bool WaitGone(HWND w, DWORD timeoutMs) {
  for (DWORD waited = 0; IsWindow(w) && waited < timeoutMs; waited += 100) Sleep(100);
  return !IsWindow(w);
}

// Pixels of exactly `color` on the screen inside a window.
int PixelsOf(HWND w, COLORREF color) {
  const DWORD wanted = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  const std::vector<DWORD> pixels = ScreenPixels(w);
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), wanted));
}

bool Ticks(HWND clock) {
  const std::vector<DWORD> before = ScreenPixels(clock);
  return WaitFor([&] { return ScreenPixels(clock) != before; }, 2500);
}

// Right-clicks the clock, chooses "設定" and waits for the dialog. A busy
// machine can miss the first click, as a user's hand would try again.
HWND OpenSettings(HWND clock) {
  const RECT r = WindowRectOf(clock);
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!RightClickForMenu((r.left + r.right) / 2, (r.top + r.bottom) / 2)) {
      Xdotool("key Escape");
      continue;
    }
    ChooseMenuEntry(kCustomEntry);
    if (HWND dialog = WaitForFormOf(ProcessOf(clock), L"設定", 5000)) return dialog;
  }
  return nullptr;
}

// Where the clock is put for the tests: clear of the centred dialog and of
// Wine's stand-alone tray at the top left.
void PlaceClock(HWND clock) {
  SetWindowPos(clock, nullptr, 780, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ShowPage(HWND dialog, int index, int dpi) {
  HWND tabs = FindDescendant(dialog, WC_TABCONTROLW);
  if (!tabs) return false;
  // Tabs are about 60 pixels wide at 96 DPI; a click on the middle of one
  // picks it.
  const RECT r = WindowRectOf(tabs);
  ClickAt(r.left + (30 + 60 * index) * dpi / 96, r.top + 10 * dpi / 96, 1);
  return WaitFor([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == index; });
}

void SettingsDialogFixture::StartClock(const std::wstring& name, const std::string& ini) {
  clock_ = std::make_unique<ClockProcess>(name);
  if (!ini.empty()) clock_->WriteIni(ini);
  window_ = clock_->Start();
  ASSERT_NE(window_, nullptr);
  PlaceClock(window_);
  Xdotool("mousemove 900 700");
  dialog_ = OpenSettings(window_);
  ASSERT_NE(dialog_, nullptr) << "no dialog titled 設定";
}

void SettingsDialogFixture::TearDown() {
  if (clock_) {
    EXPECT_TRUE(clock_->Close());
  }
}
