#pragma once
#include <string>
#include <vector>

// Text as coverage, for the canvases that draw with smooth edges. The
// program implements it over the platform's fonts (win/GdiTextRaster), the
// tests with blocks of known size.

// A font as the canvases hold it: the name in ANSI bytes and the size in
// points (0 leaves the height to the platform).
struct CanvasFont {
  std::string name;
  int points = 0;
  friend bool operator==(const CanvasFont&, const CanvasFont&) = default;
};

// The glyphs of a text, as coverage of its text box (TextWidth x
// TextHeight, top-left at the text's origin), row by row.
struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<float> coverage;
};

// Text comes from the platform's fonts.
class TextRaster {
 public:
  virtual ~TextRaster() = default;
  virtual int TextWidth(const CanvasFont& font, const std::wstring& text) = 0;
  virtual int TextHeight(const CanvasFont& font, const std::wstring& text) = 0;
  virtual TextMask Glyphs(const CanvasFont& font, const std::wstring& text) = 0;
};
