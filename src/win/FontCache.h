#pragma once
#include <windows.h>

// The fonts of the program's windows. A font object is made once per
// distinct face, height, weight and character set and shared by every
// control that asks for it, for the life of the program: a dialog with sixty
// controls in three fonts holds three font objects.

// The face most windows of the program use.
inline constexpr wchar_t kUiFontName[] = L"ＭＳ Ｐゴシック";

struct FontSpec {
  const wchar_t* name = kUiFontName;
  int height = -12;  // as LOGFONT: negative gives the character height in pixels
  bool bold = false;
  COLORREF color = RGB(0, 0, 0);  // the text colour of whoever uses the font
  BYTE charset = SHIFTJIS_CHARSET;
};

// The windows' own font: the UI face, 12 pixels, black.
inline constexpr FontSpec kWindowFont{};

// The shared font object for `spec` (its colour plays no part). Never null:
// when the font cannot be made, the system's default GUI font stands in.
HFONT SharedFont(const FontSpec& spec);

// Number of distinct font objects made so far.
int SharedFontCount();
