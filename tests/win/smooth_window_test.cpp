// The clock with smooth edges in a real layered window: no window region,
// the picture on the screen, the desktop where nothing is drawn.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "base/DateTime.h"
#include "render/ClockRenderer.h"
#include "render/SmoothTarget.h"
#include "settings/SettingsCodec.h"
#include "support/FixedClock.h"
#include "win/GdiLayeredWindow.h"
#include "win/GdiTextRaster.h"
#include "win/support/PlainWindow.h"
#include "win/support/ScreenCapture.h"

namespace {

constexpr int kLeft = 300;
constexpr int kTop = 200;

class SmoothWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = CreatePlainPopup(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                               {kLeft, kTop, kLeft + 200, kTop + 200});
    ASSERT_NE(window_, nullptr);
    target.SetClientSize(200, 200);
  }
  void TearDown() override {
    renderer.ReleaseRegions();
    DestroyWindow(window_);
  }

  // The screen's pixel at a point of the window, once the window shows.
  COLORREF ScreenPixel(int x, int y) { return ::ScreenPixel(kLeft + x, kTop + y); }
  void Pump() {
    MSG msg;
    for (int i = 0; i < 20; ++i) {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(50);
    }
  }

  HWND window_ = nullptr;
  ClockSettings settings = DefaultClockSettings();
  TimeFields time;
  FixedClock clock{EncodeDate(2026, 12, 15) + EncodeTime(10, 8, 0, 0)};
  LocaleData locale = JapaneseLocale();
  GdiTextRaster text;
  GdiLayeredWindow layered{[this] { return window_; }};
  SmoothTarget target{text, layered};
  ClockRenderer renderer{settings, time, clock, locale, target};
};

TEST_F(SmoothWindowTest, ShowsThePictureWithoutAWindowRegion) {
  renderer.FullRebuild();
  ShowWindow(window_, SW_SHOWNA);
  Pump();
  EXPECT_TRUE(GetWindowLongPtrW(window_, GWL_EXSTYLE) & WS_EX_LAYERED);
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(window_, shape), ERROR) << "no window region";
  DeleteObject(shape);

  // The lower-right half of the dot at 3 o'clock is lime, on the layer and
  // on the screen; the window's corner is transparent. (Wine's screen DC
  // reads the window's own pixels there, not the desktop below.)
  const std::vector<Premultiplied> picture = ComposeSmooth(target.screen, target.Shape(), 200, {0, 0, 200, 200});
  EXPECT_EQ(picture[101 * 200 + 191], 0xFF00FF00u);
  EXPECT_EQ(ScreenPixel(191, 101), RGB(0, 255, 0));
  EXPECT_EQ(picture[0], 0u);
}

// The numerals and the date are anti-aliased: their glyphs have partly
// covered pixels, and so have the hands.
TEST_F(SmoothWindowTest, TextAndHandsHavePartlyCoveredEdges) {
  renderer.FullRebuild();
  const auto& shape = target.Shape();
  const auto partial = std::count_if(shape.begin(), shape.end(), [](float c) { return c > 0 && c < 1; });
  settings.DateVisible = settings.ZikanVisible = false;
  renderer.FullRebuild();
  const auto withoutText =
      std::count_if(target.Shape().begin(), target.Shape().end(), [](float c) { return c > 0 && c < 1; });
  EXPECT_GT(withoutText, 100) << "the hands' edges";
  EXPECT_GT(partial, withoutText + 100) << "the glyphs' edges";
}

}  // namespace
