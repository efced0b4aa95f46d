#include "win/Controls.h"

#include "win/Application.h"

namespace {

// A window's device context with a font selected, both given back on exit.
class FontDC {
 public:
  FontDC(HWND window, HFONT font) : window_(window), dc_(GetDC(window)) {
    old_ = SelectObject(dc_, font);
  }
  ~FontDC() {
    SelectObject(dc_, old_);
    ReleaseDC(window_, dc_);
  }
  FontDC(const FontDC&) = delete;
  FontDC& operator=(const FontDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

void TControl::CreateWindowFor(HWND parent, const wchar_t* windowClass, DWORD style,
                               const Bounds& bounds, const std::wstring& caption, int id) {
  handle_ = CreateWindowExW(0, windowClass, caption.c_str(), WS_CHILD | WS_VISIBLE | style,
                            bounds.left, bounds.top, bounds.width, bounds.height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            Application->Instance(), nullptr);
  // The parent finds the control from its window when it picks colours.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void TControl::SetFont(const FontSpec& font) {
  font_.reset(CreateFontW(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                          FALSE, font.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.name));
  fontColor_ = font.color;
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

std::wstring TControl::Caption() const {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
  return text;
}

Bounds TControl::BoundsInParent() const {
  RECT r;
  GetWindowRect(handle_, &r);
  MapWindowPoints(nullptr, GetParent(handle_), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void TLabel::Create(HWND parent, const Props& props) {
  DWORD align = props.align == TextAlign::Right ? SS_RIGHT : SS_LEFTNOWORDWRAP;
  CreateWindowFor(parent, L"STATIC", SS_NOPREFIX | align, props.bounds, props.caption);
  SetFont(props.font);
  autoSize_ = props.autoSize;
  SetCaption(props.caption);
}

void TLabel::SetCaption(const std::wstring& text) {
  SetWindowTextW(Handle(), text.c_str());
  if (autoSize_) {
    SIZE size = TextExtent(text);
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

SIZE TLabel::TextExtent(const std::wstring& text) const {
  FontDC dc(Handle(), Font());
  SIZE size{};
  GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

void TImage::Create(HWND parent, int left, int top) {
  CreateWindowFor(parent, L"STATIC", SS_ICON, {left, top, 32, 32}, L"");
}

void TImage::SetIcon(HICON icon) {
  IconHandle copy(icon ? CopyIcon(icon) : nullptr);
  SendMessageW(Handle(), STM_SETICON, reinterpret_cast<WPARAM>(copy.get()), 0);
  icon_ = std::move(copy);
}

void TButton::Create(HWND parent, const Props& props) {
  id_ = props.id;
  DWORD kind = props.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  CreateWindowFor(parent, L"BUTTON", WS_TABSTOP | kind, props.bounds, props.caption, props.id);
  SetFont(props.font);
}

void TButton::Click() { SendMessageW(Handle(), BM_CLICK, 0, 0); }

HBRUSH ControlColors(HWND control, HDC dc, HBRUSH formBackground) {
  auto* c = reinterpret_cast<TControl*>(GetWindowLongPtrW(control, GWLP_USERDATA));
  if (!c) return nullptr;
  SetTextColor(dc, c->FontColor());
  SetBkMode(dc, TRANSPARENT);
  return formBackground;
}

HICON FormIcon(const TForm* form) {
  if (!form || !form->Handle()) return nullptr;
  auto icon = reinterpret_cast<HICON>(SendMessageW(form->Handle(), WM_GETICON, ICON_BIG, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(form->Handle(), GCLP_HICON));
  return icon;
}
