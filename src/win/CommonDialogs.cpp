#include "win/CommonDialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "win/Handles.h"

// ---- TColorDialog

TColorDialog::TColorDialog() { custom_.fill(RGB(255, 255, 255)); }

std::optional<COLORREF> TColorDialog::Execute(HWND owner, COLORREF preset) {
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = preset;
  cc.lpCustColors = custom_.data();
  cc.Flags = CC_RGBINIT;
  if (!ChooseColorW(&cc)) return std::nullopt;
  return cc.rgbResult;
}

// ---- TFontDialog

std::optional<FontChoice> TFontDialog::Execute(HWND owner, const FontChoice& preset) {
  LOGFONTW font{};
  {
    const WindowDc screen(nullptr);
    font.lfHeight = -MulDiv(preset.sizePoints, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
  }
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  preset.name.copy(font.lfFaceName, LF_FACESIZE - 1);
  CHOOSEFONTW cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = owner;
  cf.lpLogFont = &font;
  cf.rgbColors = preset.color;
  cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  if (!ChooseFontW(&cf)) return std::nullopt;
  return FontChoice{font.lfFaceName, cf.iPointSize / 10, cf.rgbColors};
}

// ---- TOpenDialog

TOpenDialog::TOpenDialog(std::wstring filter) : filter_(std::move(filter)) {
  // The chooser takes its pairs separated by NUL and ended by two.
  std::replace(filter_.begin(), filter_.end(), L'|', L'\0');
  filter_.append(2, L'\0');
}

std::optional<std::wstring> TOpenDialog::Execute(HWND owner) {
  // Room for a long path; a remembered name longer than that starts empty.
  std::vector<wchar_t> file(32768, L'\0');
  if (fileName_.size() < file.size()) std::copy(fileName_.begin(), fileName_.end(), file.begin());
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter_.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  // The working folder stays: the program finds its files beside the exe.
  ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!GetOpenFileNameW(&ofn)) return std::nullopt;
  fileName_ = file.data();
  return fileName_;
}
