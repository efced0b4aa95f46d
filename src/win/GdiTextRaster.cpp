/*
 * Turns text into a mask of coverage values from 0 to 1, using one memory DC for measuring and
 * rendering. The text's extent sets the mask's size, and measuring also selects the font that the
 * later steps rely on. Outline fonts are composed glyph by glyph; other fonts, or a glyph GDI
 * cannot outline, send the whole text through a bitmap instead.
 */
#include "win/GdiTextRaster.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "win/AnsiText.h"
#include "win/FontCache.h"

GdiTextRaster::GdiTextRaster() : dc_(CreateCompatibleDC(nullptr)) {
  originalFont_ = GetCurrentObject(dc_.get(), OBJ_FONT);
  originalBitmap_ = GetCurrentObject(dc_.get(), OBJ_BITMAP);
  SetBkMode(dc_.get(), TRANSPARENT);
  SetTextColor(dc_.get(), RGB(255, 255, 255));
}

GdiTextRaster::~GdiTextRaster() {
  // Our font and bitmap leave the DC before they are deleted.
  SelectObject(dc_.get(), originalFont_);
  SelectObject(dc_.get(), originalBitmap_);
}

void GdiTextRaster::Select(const CanvasFont& font) {
  const auto made = [&](const MadeFont& f) { return f.handle && f.font == font; };
  if (!made(fonts_[0])) {
    std::swap(fonts_[0], fonts_[1]);
    if (!made(fonts_[0])) {
      LOGFONTW lf{};
      lf.lfHeight = PointsToFontHeight(font.points);
      lf.lfCharSet = SHIFTJIS_CHARSET;
      // Grey levels at the glyph edges, whatever the desktop's smoothing.
      lf.lfQuality = ANTIALIASED_QUALITY;
      const std::wstring face = AnsiToWide(font.name);
      face.copy(lf.lfFaceName, LF_FACESIZE - 1);
      FontHandle handle(CreateFontIndirectW(&lf));
      // The new font takes its place in the DC before the assignment below deletes the one it
      // replaces.
      SelectObject(dc_.get(), handle.get());
      fonts_[0] = {font, std::move(handle)};
    }
  }
  // Needed when the font was found in a slot, since swapping the slots does not change the DC.
  SelectObject(dc_.get(), fonts_[0].handle.get());
}

SIZE GdiTextRaster::Extent(const CanvasFont& font, const std::wstring& text) {
  Select(font);
  SIZE size{};
  GetTextExtentPoint32W(dc_.get(), text.data(), static_cast<int>(text.size()), &size);
  return size;
}

int GdiTextRaster::TextWidth(const CanvasFont& font, const std::wstring& text) { return Extent(font, text).cx; }
int GdiTextRaster::TextHeight(const CanvasFont& font, const std::wstring& text) { return Extent(font, text).cy; }

TextMask GdiTextRaster::Glyphs(const CanvasFont& font, const std::wstring& text) {
  const SIZE size = Extent(font, text);
  TextMask mask{static_cast<int>(size.cx), static_cast<int>(size.cy), {}};
  // Empty text has no width and gives an empty mask.
  if (mask.width <= 0 || mask.height <= 0) return {};
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.0f);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_.get(), &metrics);
  if (!(metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR))) return Drawn(std::move(mask), text);
  // Each glyph's own grey levels (0 to 64), placed as the text puts it:
  // the levels are the outline's coverage, where text drawn anti-aliased
  // is brightened for the eye and would make the glyphs bolder than their
  // outlines, and than the window region's text.
  constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  constexpr float kLevels = 64.0f;
  std::vector<BYTE> levels;
  int penX = 0;
  for (const wchar_t ch : text) {
    GLYPHMETRICS glyph{};
    const DWORD bytes = GetGlyphOutlineW(dc_.get(), ch, GGO_GRAY8_BITMAP, &glyph, 0, nullptr, &kIdentity);
    // Coverage gathered from earlier glyphs does no harm, because Drawn overwrites every value.
    if (bytes == GDI_ERROR) return Drawn(std::move(mask), text);
    // A blank glyph such as a space has no bitmap and only moves the pen.
    if (bytes > 0) {
      levels.resize(bytes);
      GetGlyphOutlineW(dc_.get(), ch, GGO_GRAY8_BITMAP, &glyph, bytes, levels.data(), &kIdentity);
      // Glyph rows are padded to four bytes, so a glyph 5 pixels wide has rows of 8 bytes.
      const int pitch = (static_cast<int>(glyph.gmBlackBoxX) + 3) & ~3;
      const int left = penX + glyph.gmptGlyphOrigin.x;
      // The glyph's origin is measured upwards from the baseline: with an ascent of 12 and an
      // origin of 9, its top row is row 3 of the mask.
      const int top = metrics.tmAscent - glyph.gmptGlyphOrigin.y;
      for (int gy = 0; gy < static_cast<int>(glyph.gmBlackBoxY); ++gy) {
        const int y = top + gy;
        // Glyphs may reach beyond the measured text box, and those pixels are dropped.
        if (y < 0 || y >= mask.height) continue;
        for (int gx = 0; gx < static_cast<int>(glyph.gmBlackBoxX); ++gx) {
          const int x = left + gx;
          if (x < 0 || x >= mask.width) continue;
          float& c = mask.coverage[static_cast<std::size_t>(y) * mask.width + x];
          // Neighbouring glyphs can overlap, so coverage adds up but stops at 1: levels 40 and 32
          // give 0.625 + 0.5, stored as 1.
          c = std::min(1.0f, c + levels[static_cast<std::size_t>(gy) * pitch + gx] / kLevels);
        }
      }
    }
    penX += glyph.gmCellIncX;
  }
  return mask;
}

TextMask GdiTextRaster::Drawn(TextMask mask, const std::wstring& text) {
  void* bits;
  GdiHandle<HBITMAP> bitmap = TopDownDib(dc_.get(), mask.width, mask.height, &bits);
  if (!bitmap || !bits) return {};
  // A new DIB section is black.
  SelectObject(dc_.get(), bitmap.get());
  TextOutW(dc_.get(), 0, 0, text.data(), static_cast<int>(text.size()));
  // GDI may still hold the text call in its batch, so it is flushed before the pixels are read
  // directly.
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  for (std::size_t i = 0; i < mask.coverage.size(); ++i) {
    // White text on black with grey smoothing has equal colour channels, so one is enough; 51
    // becomes 0.2. The bitmap is top-down with unpadded rows, so its index matches the mask's.
    mask.coverage[i] = static_cast<float>((pixels[i] >> 8) & 0xFF) / 255.0f;
  }
  // The local bitmap is deleted on return and must be out of the DC before that.
  SelectObject(dc_.get(), originalBitmap_);
  return mask;
}
