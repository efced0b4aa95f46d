#pragma once
#include <windows.h>

#include <string>

#include "win/Form.h"
#include "win/Handles.h"

// Thin child controls for the program's windows: label, image (an icon) and
// push button. Each is a real child window of a form; the form's window
// destroys it, the control object owns only its font and picture.

// The face most windows of the program use.
inline constexpr wchar_t kUiFontName[] = L"ＭＳ Ｐゴシック";

// Named colours the windows are described in.
inline constexpr COLORREF clBlack = RGB(0, 0, 0);
inline constexpr COLORREF clNavy = RGB(0, 0, 128);
inline constexpr COLORREF clYellow = RGB(255, 255, 0);

struct FontSpec {
  const wchar_t* name = kUiFontName;
  int height = -12;  // as LOGFONT: negative gives the character height in pixels
  bool bold = false;
  COLORREF color = clBlack;
  BYTE charset = SHIFTJIS_CHARSET;
};

// The windows' own font: the UI face, 12 pixels, black.
inline constexpr FontSpec kWindowFont{};

// Place and size in the parent's client area.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

class TControl : public TObject {
 public:
  TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  HWND Handle() const { return handle_; }
  std::wstring Caption() const;
  Bounds BoundsInParent() const;
  COLORREF FontColor() const { return fontColor_; }
  HFONT Font() const { return font_.get(); }

 protected:
  void CreateWindowFor(HWND parent, const wchar_t* windowClass, DWORD style, const Bounds& bounds,
                       const std::wstring& caption, int id = 0);
  void SetFont(const FontSpec& font);

 private:
  HWND handle_ = nullptr;
  FontHandle font_;
  COLORREF fontColor_ = RGB(0, 0, 0);
};

enum class TextAlign { Left, Right };

// One line of text. With auto-size the label takes the size of its text
// whenever the caption changes, keeping its top-left corner.
class TLabel : public TControl {
 public:
  struct Props {
    Bounds bounds;
    const wchar_t* caption = L"";
    FontSpec font;
    TextAlign align = TextAlign::Left;
    bool autoSize = false;
  };
  void Create(HWND parent, const Props& props);
  void SetCaption(const std::wstring& text);
  // Pixel size of a text in this label's font.
  SIZE TextExtent(const std::wstring& text) const;

 private:
  bool autoSize_ = false;
};

// An icon at its own size (32 x 32). The image keeps its own copy.
class TImage : public TControl {
 public:
  void Create(HWND parent, int left, int top);
  void SetIcon(HICON icon);
  HICON Icon() const { return icon_.get(); }

 private:
  IconHandle icon_;
};

// A push button; its parent gets WM_COMMAND with the button's id. A default
// button answers Enter in a form that handles dialog keys.
class TButton : public TControl {
 public:
  struct Props {
    Bounds bounds;
    const wchar_t* caption = L"";
    FontSpec font;
    int id = 0;
    bool isDefault = false;
  };
  void Create(HWND parent, const Props& props);
  int Id() const { return id_; }
  void Click();

 private:
  int id_ = 0;
};

// The parent's answer to WM_CTLCOLORSTATIC and WM_CTLCOLORBTN: a control of
// this layer draws its text in its font colour straight on the form's
// background brush, so labels show the form's colour around their text.
// Returns null for a window that is not one of these controls.
HBRUSH ControlColors(HWND control, HDC dc, HBRUSH formBackground);

// The large icon of a form's window: the one set on the window, else its
// class icon. Null for no form.
HICON FormIcon(const TForm* form);
