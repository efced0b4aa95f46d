// The owner-drawn glyph buttons: TSpeedButton and TBitBtn.
#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <map>
#include <utility>

#include "win/Application.h"
#include "win/Controls.h"

namespace {

// The glyph's transparent colour.
constexpr COLORREF kOlive = RGB(128, 128, 0);
// Pixels between glyph and caption.
constexpr int kSpacing = 4;

struct BitBtnLook {
  const wchar_t* caption;
  const wchar_t* glyph;
};

// Captions and glyphs of the stock kinds, in the order of BitBtnKind.
constexpr BitBtnLook kBitBtnLooks[] = {
    {L"閉じる(&C)", L"GLYPH_CLOSE"},
    {L"OK", L"GLYPH_OK"},
    {L"スヌーズ", L"GLYPH_ALARM"},
};

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

// The push button's face as the theme draws it, or the classic raised frame
// without a theme.
void DrawPushFace(HWND button, HDC dc, RECT r, bool pressed, bool hot, bool disabled, bool isDefault) {
  if (HTHEME theme = OpenThemeData(button, L"BUTTON")) {
    int state = PBS_NORMAL;
    if (disabled) {
      state = PBS_DISABLED;
    } else if (pressed) {
      state = PBS_PRESSED;
    } else if (hot) {
      state = PBS_HOT;
    } else if (isDefault) {
      state = PBS_DEFAULTED;
    }
    DrawThemeParentBackground(button, dc, &r);
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &r, nullptr);
    CloseThemeData(theme);
    return;
  }
  if (isDefault) {
    // The default button's dark outline.
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
}

// The glyphs, made once per picture and DPI and shared by every button that
// shows them, for the life of the program: loading a picture costs about
// as much as making the button.
HBITMAP SharedGlyph(const std::wstring& name, int dpi) {
  static std::map<std::pair<std::wstring, int>, GdiHandle<HBITMAP>> glyphs;
  GdiHandle<HBITMAP>& glyph = glyphs[{name, dpi}];
  if (glyph) return glyph.get();
  glyph.reset(static_cast<HBITMAP>(
      LoadImageW(Application->Instance(), name.c_str(), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
  const SIZE size = glyph ? BitmapSize(glyph.get()) : SIZE{0, 0};
  const SIZE scaled{ScaleToDpi(size.cx, dpi), ScaleToDpi(size.cy, dpi)};
  if (size.cx <= 0 || scaled.cx == size.cx) return glyph.get();
  // Nearest neighbour: every pixel keeps its colour, so the transparent
  // olive stays pure.
  const WindowDc screen(nullptr);
  GdiHandle<HBITMAP> stretched(CreateCompatibleBitmap(screen.get(), scaled.cx, scaled.cy));
  {
    const MemoryDcHandle source(CreateCompatibleDC(screen.get()));
    const MemoryDcHandle target(CreateCompatibleDC(screen.get()));
    const DcSelection from(source.get(), glyph.get());
    const DcSelection to(target.get(), stretched.get());
    SetStretchBltMode(target.get(), COLORONCOLOR);
    StretchBlt(target.get(), 0, 0, scaled.cx, scaled.cy, source.get(), 0, 0, size.cx, size.cy,
               SRCCOPY);
  }
  glyph = std::move(stretched);
  return glyph.get();
}

}  // namespace

// ---- TGlyphButton

void TGlyphButton::CreateButton(HWND parent, const Bounds& bounds, const std::wstring& caption,
                                const FontDesc* font, const wchar_t* glyph, DWORD style) {
  CreateWindowFor(parent, L"BUTTON", KeyboardRole::Stop, BS_OWNERDRAW | style, bounds, caption);
  ApplyFont(font);
  glyphName_ = glyph ? glyph : L"";
  LoadGlyph();
}

void TGlyphButton::LoadGlyph() {
  glyph_ = glyphName_.empty() ? nullptr : SharedGlyph(glyphName_, Scaled(kDesignDpi));
}

void TGlyphButton::Rescale() {
  TControl::Rescale();
  LoadGlyph();
}

void TGlyphButton::Click() { SendMessageW(Handle(), BM_CLICK, 0, 0); }

bool TGlyphButton::HandleCommand(WORD code) {
  // An owner-drawn button reports the second click of a double click as
  // BN_DOUBLECLICKED: it is a click all the same.
  if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return false;
  RaiseClick();
  return true;
}

bool TGlyphButton::HandleOwnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_GETDLGCODE: {
      // Enter presses the focused button, as space does: the button takes
      // the key itself rather than have the dialog manager press the
      // form's default button (an owner-drawn button is no push button to
      // it).
      const auto* message = reinterpret_cast<const MSG*>(lParam);
      result = CallClassProc(msg, wParam, lParam);
      if (message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
        result |= DLGC_WANTMESSAGE;
      }
      return true;
    }
    case WM_KEYDOWN:
      if (wParam != VK_RETURN) return false;
      Click();
      result = 0;
      return true;
    case WM_MOUSEMOVE:
      if (!hot_) {
        hot_ = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
        InvalidateRect(Handle(), nullptr, FALSE);
      }
      return false;
    case WM_MOUSELEAVE:
      hot_ = false;
      InvalidateRect(Handle(), nullptr, FALSE);
      return false;
    default:
      return false;
  }
}

void TGlyphButton::DrawFocus(const DRAWITEMSTRUCT& dis) const {
  // The window system says whether focus cues show (ODS_NOFOCUSRECT until
  // the keyboard is used, by its UI-state rules).
  if (!(dis.itemState & ODS_FOCUS) || (dis.itemState & ODS_NOFOCUSRECT)) return;
  RECT r = dis.rcItem;
  InflateRect(&r, -Scaled(3), -Scaled(3));
  DrawFocusRect(dis.hDC, &r);
}

void TGlyphButton::DrawFace(HDC dc, RECT area, bool disabled) const {
  const DcSelection font(dc, Font());
  const std::wstring caption = Caption();
  const UINT format = DT_SINGLELINE | DT_LEFT | DT_TOP;
  RECT text{0, 0, 0, 0};
  if (!caption.empty()) DrawTextW(dc, caption.c_str(), -1, &text, format | DT_CALCRECT);
  const SIZE bitmap = glyph_ ? BitmapSize(glyph_) : SIZE{0, 0};
  const SIZE glyph{bitmap.cx / 2, bitmap.cy};
  const int spacing = glyph.cx > 0 && text.right > 0 ? Scaled(kSpacing) : 0;
  const int width = glyph.cx + spacing + text.right;
  const int left = area.left + (area.right - area.left - width) / 2;
  const int middle = (area.top + area.bottom) / 2;

  if (glyph.cx > 0) {
    const MemoryDcHandle source(CreateCompatibleDC(dc));
    const DcSelection picture(source.get(), glyph_);
    // The right half is the disabled picture.
    GdiTransparentBlt(dc, left, middle - glyph.cy / 2, glyph.cx, glyph.cy, source.get(),
                      disabled ? glyph.cx : 0, 0, glyph.cx, glyph.cy, kOlive);
  }
  if (text.right > 0) {
    OffsetRect(&text, left + glyph.cx + spacing, middle - text.bottom / 2);
    SetBkMode(dc, TRANSPARENT);
    if (disabled) {
      // Engraved: a light copy one pixel down and right under a grey one.
      RECT light = text;
      OffsetRect(&light, 1, 1);
      SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawTextW(dc, caption.c_str(), -1, &light, format);
      SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    } else {
      SetTextColor(dc, FontColor());
    }
    DrawTextW(dc, caption.c_str(), -1, &text, format);
  }
}

// ---- TSpeedButton

void TSpeedButton::Create(HWND parent, const Props& props) {
  CreateButton(parent, props.bounds, props.caption, props.font, props.glyph, 0);
}

bool TSpeedButton::HandleDrawItem(const DRAWITEMSTRUCT& dis) {
  RECT r = dis.rcItem;
  const bool pressed = dis.itemState & ODS_SELECTED;
  const bool disabled = dis.itemState & ODS_DISABLED;
  FillRect(dis.hDC, &r, ParentBackground());
  if (pressed) {
    DrawEdge(dis.hDC, &r, BDR_SUNKENOUTER, BF_RECT);
    OffsetRect(&r, 1, 1);
  } else if (Hot() && !disabled) {
    DrawEdge(dis.hDC, &r, BDR_RAISEDINNER, BF_RECT);
  }
  DrawFace(dis.hDC, r, disabled);
  DrawFocus(dis);
  return true;
}

// ---- TBitBtn

void TBitBtn::Create(HWND parent, const Props& props) {
  const BitBtnLook& look = kBitBtnLooks[static_cast<int>(props.kind)];
  CreateButton(parent, props.bounds, look.caption, props.font, look.glyph, WS_TABSTOP);
  isDefault_ = props.kind == BitBtnKind::Ok;
  if (props.kind == BitBtnKind::Close) {
    // Esc clicks the button that closes the form: the dialog manager finds
    // it by this id.
    SetWindowLongPtrW(Handle(), GWLP_ID, IDCANCEL);
  }
  if (isDefault_) {
    // The dialog manager finds the default button by its id.
    SetWindowLongPtrW(Handle(), GWLP_ID, IDOK);
    if (TForm* form = TForm::FromHandle(parent)) form->SetDefaultButton(Handle());
  }
}

bool TBitBtn::HandleDrawItem(const DRAWITEMSTRUCT& dis) {
  RECT r = dis.rcItem;
  const bool pressed = dis.itemState & ODS_SELECTED;
  const bool disabled = dis.itemState & ODS_DISABLED;
  const bool focused = dis.itemState & ODS_FOCUS;
  FillRect(dis.hDC, &r, ParentBackground());
  DrawPushFace(Handle(), dis.hDC, r, pressed, Hot(), disabled, isDefault_ || focused);
  RECT face = r;
  if (pressed) OffsetRect(&face, 1, 1);
  DrawFace(dis.hDC, face, disabled);
  DrawFocus(dis);
  return true;
}
