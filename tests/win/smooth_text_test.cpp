// Text as coverage from the platform's fonts: the same text boxes as the
// clock's GDI canvases, glyphs with grey edges.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "win/FontCache.h"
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

// The glyphs cover what the text's outline covers, the window region of
// the same text: the grey edges add up to the outline's area, not more.
TEST(SmoothText, GlyphsCoverTheAreaOfTheTextsOutline) {
  GdiTextRaster raster;
  for (const TextCase& c : kTexts) {
    const Text t(c);
    if (t.font.name.empty()) continue;
    const TextMask mask = raster.Glyphs(t.font, t.text);
    double covered = 0;
    for (float v : mask.coverage) covered += v;

    LOGFONTW lf{};
    lf.lfHeight = PointsToFontHeight(t.font.points);
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(lf.lfFaceName, L"ＭＳ ゴシック");
    HFONT font = CreateFontIndirectW(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    BeginPath(dc);
    TextOutW(dc, 0, 0, t.text.data(), static_cast<int>(t.text.size()));
    EndPath(dc);
    HRGN outline = PathToRegion(dc);
    long inside = 0;
    for (int y = 0; y < mask.height; ++y)
      for (int x = 0; x < mask.width; ++x) inside += PtInRegion(outline, x, y) ? 1 : 0;
    DeleteObject(outline);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    EXPECT_NEAR(covered, inside, inside * 0.08 + 4) << t.font.points;
  }
}

TEST(SmoothText, EmptyTextHasNoGlyphs) {
  GdiTextRaster raster;
  const TextMask mask = raster.Glyphs({kGothic, 18}, L"");
  EXPECT_EQ(mask.width, 0);
  EXPECT_TRUE(mask.coverage.empty());
}

}  // namespace
