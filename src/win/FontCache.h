#pragma once
#include <windows.h>

// The fonts of the program's windows. A font object is made once per
// distinct face, height, weight and character set and shared by every
// control that asks for it, for the life of the program: a dialog with sixty
// controls in three fonts holds three font objects.

// The face most windows of the program use.
inline constexpr wchar_t kUiFontName[] = L"ＭＳ Ｐゴシック";

struct FontDesc {
  const wchar_t* name = kUiFontName;
  int height = -12;  // as LOGFONT: negative gives the character height in pixels
  bool bold = false;
  COLORREF color = RGB(0, 0, 0);  // the text colour of whoever uses the font
  BYTE charset = SHIFTJIS_CHARSET;
};

// The windows' own font: the UI face, 12 pixels, black.
inline constexpr FontDesc kWindowFont{};

// Pixels per inch that every size of the program is given at: a size in
// pixels is a pixel at this density, and a size in points turns into pixels
// at it, whatever the screen's own density.
inline constexpr int kDesignDpi = 96;

// The character height in pixels (negative, as LOGFONT takes it) of a font
// size in points at kDesignDpi. The clock face and the chime window are
// pixel pictures: their text keeps its size in pixels on every screen.
inline int PointsToFontHeight(int points) { return -MulDiv(points, kDesignDpi, 72); }

// The shared font object for `desc` (its colour plays no part). Never null:
// when the font cannot be made, the system's default GUI font stands in.
HFONT SharedFont(const FontDesc& desc);

// Number of distinct font objects made so far.
int SharedFontCount();
