// Text as coverage from the platform's fonts: the same text boxes as the
// clock's GDI canvases, glyphs with grey edges.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "win/GdiCanvas.h"
#include "win/GdiTextRaster.h"

namespace {

// "ＭＳ ゴシック" in Shift-JIS, as the settings hold it.
constexpr char kGothic[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";

struct TextCase {
  const char* fontName;
  int points;
  const wchar_t* text;
};

constexpr TextCase kTexts[] = {
    {kGothic, 30, L"12"},
    {kGothic, 18, L"12/15"},
    {kGothic, 18, L"火曜日"},
    {kGothic, 150, L"9"},
    {"", 0, L"3"},
};

struct Text {
  explicit Text(const TextCase& c) : font{c.fontName, c.points}, text(c.text) {}
  CanvasFont font;
  std::wstring text;
};

TEST(SmoothText, TextBoxesAgreeWithTheGdiCanvas) {
  GdiTextRaster raster;
  GdiBitmapCanvas canvas;
  for (const TextCase& c : kTexts) {
    const Text t(c);
    canvas.SetFontName(t.font.name);
    canvas.SetFontSize(t.font.points);
    EXPECT_EQ(raster.TextWidth(t.font, t.text), canvas.TextWidth(t.text)) << t.font.points;
    EXPECT_EQ(raster.TextHeight(t.font, t.text), canvas.TextHeight(t.text)) << t.font.points;
    const TextMask mask = raster.Glyphs(t.font, t.text);
    EXPECT_EQ(mask.width, canvas.TextWidth(t.text));
    EXPECT_EQ(mask.height, canvas.TextHeight(t.text));
  }
}

// Every glyph of an outline font has solid strokes and grey edges; the
// box's corner is empty. (The platform's default font, a bitmap font, has
// no grey.)
TEST(SmoothText, GlyphsHaveGreyEdges) {
  GdiTextRaster raster;
  for (const TextCase& c : kTexts) {
    const Text t(c);
    if (t.font.name.empty()) continue;
    const TextMask mask = raster.Glyphs(t.font, t.text);
    ASSERT_EQ(mask.coverage.size(), static_cast<std::size_t>(mask.width) * mask.height);
    const auto full = std::count(mask.coverage.begin(), mask.coverage.end(), 1.0f);
    const auto grey = std::count_if(mask.coverage.begin(), mask.coverage.end(),
                                    [](float c) { return c > 0 && c < 1; });
    EXPECT_GT(full, 0) << t.font.points;
    EXPECT_GT(grey, 4) << t.font.points;
    EXPECT_EQ(mask.coverage[0], 0.0f);
  }
}

TEST(SmoothText, EmptyTextHasNoGlyphs) {
  GdiTextRaster raster;
  const TextMask mask = raster.Glyphs({kGothic, 18}, L"");
  EXPECT_EQ(mask.width, 0);
  EXPECT_TRUE(mask.coverage.empty());
}

}  // namespace
