#include "win/GdiTextRaster.h"

#include <utility>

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
      SelectObject(dc_.get(), handle.get());
      fonts_[0] = {font, std::move(handle)};
    }
  }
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
  if (mask.width <= 0 || mask.height <= 0) return {};
  void* bits;
  GdiHandle<HBITMAP> bitmap = TopDownDib(dc_.get(), mask.width, mask.height, &bits);
  if (!bitmap || !bits) return {};
  // A new DIB section is black.
  SelectObject(dc_.get(), bitmap.get());
  TextOutW(dc_.get(), 0, 0, text.data(), static_cast<int>(text.size()));
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);
  for (std::size_t i = 0; i < mask.coverage.size(); ++i) {
    mask.coverage[i] = static_cast<float>((pixels[i] >> 8) & 0xFF) / 255.0f;
  }
  SelectObject(dc_.get(), originalBitmap_);
  return mask;
}
