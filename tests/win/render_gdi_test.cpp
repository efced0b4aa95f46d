// The renderers on real GDI layers and a real shaped window: pixels, the
// window region, and that no region or GDI object leaks.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "base/DateTime.h"
#include "render/ClockRenderer.h"
#include "win/GdiCanvas.h"
#include "settings/SettingsCodec.h"
#include "support/FixedClock.h"
#include "win/support/PlainWindow.h"

namespace {

// A frameless 200 x 200 window, shaped by the renderer like the clock.
// Hidden: Wine takes seconds to destroy a visible window that handles no
// messages, and neither shape nor layers need it on screen.
class GdiRenderTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = CreatePlainPopup(WS_EX_TOOLWINDOW, {10, 10, 210, 210});
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    renderer.ReleaseRegions();
    target.FreeBitmaps();
    DestroyWindow(window_);
  }

  bool InWindowShape(int x, int y) {
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    const bool inside = GetWindowRgn(window_, shape) != ERROR && PtInRegion(shape, x, y);
    DeleteObject(shape);
    return inside;
  }

  HWND window_ = nullptr;
  ClockSettings settings = DefaultClockSettings();
  TimeFields time;
  FixedClock clock{EncodeDate(2026, 12, 15) + EncodeTime(10, 8, 0, 0)};
  LocaleData locale = JapaneseLocale();
  GdiRenderTarget target{[this] { return window_; }};
  ClockRenderer renderer{settings, time, clock, locale, target};
};

TEST_F(GdiRenderTest, NoRegionLeaksOverRebuilds) {
  renderer.FullRebuild();
  EXPECT_EQ(target.Regions().Live(), 2);
  for (int i = 0; i < 5; ++i) {
    renderer.FullRebuild();
    renderer.HandsRebuild();
    renderer.SecondOnly();
    EXPECT_EQ(target.Regions().Live(), 2);
  }
  renderer.ReleaseRegions();
  EXPECT_EQ(target.Regions().Live(), 0);
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(window_, shape), ERROR);  // the window has no shape any more
  DeleteObject(shape);
}

TEST_F(GdiRenderTest, SecondOnlyMakesNoNewGdiObjects) {
  renderer.FullRebuild();
  renderer.SecondOnly();
  const int made = target.ScreenBitmap().ObjectsMade();
  for (int second = 1; second < 60; ++second) {
    time.Sec = static_cast<uint16_t>(second);
    renderer.SecondOnly();
  }
  EXPECT_EQ(target.ScreenBitmap().ObjectsMade(), made);
  EXPECT_EQ(target.Regions().Live(), 2);
}

// A tick redraws only around the old and the new marker; the screen layer
// must still be exactly what a whole new copy with the marker gives.
TEST_F(GdiRenderTest, SecondOnlyLeavesTheSameScreenLayerAsAWholeCopy) {
  auto pixels = [this] {
    std::vector<COLORREF> all;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) all.push_back(target.ScreenBitmap().Pixel(x, y));
    return all;
  };
  for (float size : {0.015f, 0.06f}) {
    settings.ByouSize = size;
    time.Sec = 0;
    renderer.FullRebuild();
    for (int second : {1, 2, 14, 15, 16, 30, 44, 45, 46, 59, 0}) {
      time.Sec = static_cast<uint16_t>(second);
      renderer.SecondOnly();
      const std::vector<COLORREF> ticked = pixels();
      renderer.DrawSecond();
      ASSERT_EQ(ticked, pixels()) << "marker size " << size << ", second " << second;
    }
  }
}

TEST_F(GdiRenderTest, NothingVisibleGivesAWhiteLayerAndNoShape) {
  settings.SmallVisible = settings.LargeVisible = false;
  settings.RinkakuVisible = settings.ZikanVisible = settings.DateVisible = false;
  renderer.FullRebuild();
  GdiBitmapCanvas& face = target.FaceBitmap();
  ASSERT_EQ(face.Width(), 200);
  // Inside the ground rectangle's one-pixel outline, drawn with the fresh
  // layer's black pen.
  for (int y = 1; y < 199; y += 7)
    for (int x = 1; x < 199; x += 7) ASSERT_EQ(face.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
  EXPECT_EQ(face.Pixel(0, 0), 0x000000u);
  for (int y = 0; y < 200; y += 5)
    for (int x = 0; x < 200; x += 5) ASSERT_FALSE(InWindowShape(x, y)) << x << "," << y;
}

TEST_F(GdiRenderTest, DotsAreShadedSquaresInTheWindowShape) {
  renderer.FullRebuild();
  GdiBitmapCanvas& face = target.FaceBitmap();
  // The large dot at 9 o'clock spans x and y 7..13 and 97..103: lime, its
  // upper-left half 0x00AB00, its right edge in the pen the date left.
  EXPECT_EQ(face.Pixel(11, 101), 0x00FF00u);
  EXPECT_EQ(face.Pixel(8, 98), 0x00AB00u);
  EXPECT_EQ(face.Pixel(13, 100), 0xFF0000u);
  // The small dot just clockwise of it: yellow, upper-left half 0x00ABAB.
  EXPECT_EQ(face.Pixel(10, 91), 0x00FFFFu);
  EXPECT_EQ(face.Pixel(8, 89), 0x00ABABu);
  EXPECT_TRUE(InWindowShape(10, 100));
  EXPECT_FALSE(InWindowShape(40, 100));
}

TEST_F(GdiRenderTest, SecondMarkerOnTheScreenLayerOnly) {
  renderer.FullRebuild();
  time.Sec = 0;
  renderer.SecondOnly();
  // Second 0: the square (96, 7) to (102, 13) in Color3 with a black outline.
  EXPECT_EQ(target.ScreenBitmap().Pixel(99, 10), 0x0000FFu);
  EXPECT_EQ(target.ScreenBitmap().Pixel(96, 10), 0x000000u);
  EXPECT_EQ(target.HandsBitmap().Pixel(101, 12), 0x00FF00u);
}

TEST_F(GdiRenderTest, HandsLieOnACopyOfTheDial) {
  settings.RinkakuVisible = settings.ZikanVisible = settings.DateVisible = false;
  clock.now = EncodeDate(2026, 12, 15) + EncodeTime(3, 0, 0, 0);
  settings.LargeVisible = false;
  renderer.FullRebuild();
  // The hour hand at 3:00 runs from (79, 99) to (169, 99); its facet below
  // the axis toward the tip is S0 of 0x008000.
  EXPECT_EQ(target.HandsBitmap().Pixel(130, 101), 0x008000u);
  EXPECT_EQ(target.FaceBitmap().Pixel(130, 101), 0xFFFFFFu);
  EXPECT_TRUE(InWindowShape(130, 101));
  EXPECT_FALSE(InWindowShape(130, 120));
}

TEST_F(GdiRenderTest, DateTextJoinsTheShapeAsGlyphsOrAsBoxes) {
  settings.SmallVisible = settings.LargeVisible = false;
  settings.RinkakuVisible = settings.ZikanVisible = false;
  renderer.FullRebuild();
  // Glyphs only: some of the first line's box is outside the shape.
  int insideGlyphs = 0;
  int boxPixels = 0;
  const int firstLineTop = 59;
  for (int y = firstLineTop; y < firstLineTop + 18; ++y)
    for (int x = 60; x < 140; ++x) {
      ++boxPixels;
      insideGlyphs += InWindowShape(x, y);
    }
  EXPECT_GT(insideGlyphs, 0);
  EXPECT_LT(insideGlyphs, boxPixels);

  // Whole boxes: the date colour everywhere inside the shape.
  settings.DateClear = false;
  renderer.FullRebuild();
  int insideBoxes = 0;
  for (int y = firstLineTop; y < firstLineTop + 18; ++y)
    for (int x = 60; x < 140; ++x) {
      if (!InWindowShape(x, y)) continue;
      ++insideBoxes;
      ASSERT_EQ(target.FaceBitmap().Pixel(x, y), 0xFF0000u) << x << "," << y;
    }
  EXPECT_GT(insideBoxes, insideGlyphs);
}

}  // namespace
