#pragma once
#include <windows.h>

#include <array>
#include <optional>
#include <string>

// The system's colour, font and file-open choosers. Each runs modally over
// its owner and gives its result, or nullopt when the user cancels (or the
// chooser cannot open).

// The colour chooser. Its 16 custom colours live as long as the object.
class TColorDialog {
 public:
  TColorDialog();
  std::optional<COLORREF> Execute(HWND owner, COLORREF preset);
  const std::array<COLORREF, 16>& CustomColors() const { return custom_; }

 private:
  std::array<COLORREF, 16> custom_;
};

struct FontChoice {
  std::wstring name;
  int sizePoints = 9;
  COLORREF color = RGB(0, 0, 0);
};

// The font chooser with effects (colour), no size limits. The preset size
// in points becomes the font height at the screen's resolution; the chosen
// size is given in whole points.
class TFontDialog {
 public:
  std::optional<FontChoice> Execute(HWND owner, const FontChoice& preset);
};

// The file-open chooser. The filter is written as pairs of description and
// pattern separated by '|', as "Wavファイル(*.wav)|*.wav". The chooser
// starts from FileName() and remembers the full path chosen last.
class TOpenDialog {
 public:
  explicit TOpenDialog(std::wstring filter);
  std::optional<std::wstring> Execute(HWND owner);
  const std::wstring& FileName() const { return fileName_; }
  void SetFileName(std::wstring name) { fileName_ = std::move(name); }

 private:
  std::wstring filter_;  // '|' already turned into the chooser's '\0'
  std::wstring fileName_;
};
