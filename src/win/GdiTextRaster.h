#pragma once
#include <windows.h>

#include "base/TextRaster.h"
#include "win/Handles.h"

// Text as coverage from the platform's fonts: the grey levels of each
// glyph of an outline font, placed in the text box as the text puts them;
// a text of a bitmap font is drawn white on black and a pixel's brightness
// is its coverage. Fonts are made as the clock's GDI canvases
// make them (same face, character set and height), so the text boxes agree
// with the window region's text; the last two used are kept.
class GdiTextRaster final : public TextRaster {
 public:
  GdiTextRaster();
  ~GdiTextRaster() override;
  GdiTextRaster(const GdiTextRaster&) = delete;
  GdiTextRaster& operator=(const GdiTextRaster&) = delete;

  int TextWidth(const CanvasFont& font, const std::wstring& text) override;
  int TextHeight(const CanvasFont& font, const std::wstring& text) override;
  TextMask Glyphs(const CanvasFont& font, const std::wstring& text) override;

 private:
  struct MadeFont {
    CanvasFont font;
    FontHandle handle;
  };
  void Select(const CanvasFont& font);
  SIZE Extent(const CanvasFont& font, const std::wstring& text);
  // The text drawn into a bitmap of the mask's size, in the selected font.
  TextMask Drawn(TextMask mask, const std::wstring& text);

  MemoryDcHandle dc_;
  HGDIOBJ originalFont_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
  // The most recently used font first.
  MadeFont fonts_[2];
};
