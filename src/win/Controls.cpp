#include "win/Controls.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "base/DialogKeys.h"
#include "win/Application.h"

namespace {

constexpr wchar_t kPageClass[] = L"QuorvelPage";
// A radio group's own window: it draws its frame and caption itself, so
// that no theme paints over its ground.
constexpr wchar_t kGroupClass[] = L"QuorvelGroup";
// Where a group's caption starts on its top line.
constexpr int kCaptionLeft = 6;

// The window styles of each keyboard role, in the order of KeyboardRole.
struct KeyboardStyles {
  DWORD style;
  DWORD exStyle;
};
constexpr KeyboardStyles kKeyboardStyles[] = {
    {WS_GROUP, 0},
    {WS_GROUP | WS_TABSTOP, 0},
    {WS_GROUP, WS_EX_CONTROLPARENT},
};
static_assert(std::size(kKeyboardStyles) == static_cast<size_t>(KeyboardRole::Container) + 1);

// The control object of each window this layer made, kept in the process:
// every notification a parent routes looks its sender up here, and a window
// property would cost a trip to the window system each time.
std::unordered_map<HWND, TControl*>& Bindings() {
  static std::unordered_map<HWND, TControl*> bindings;
  return bindings;
}

bool OwnedByThisThread(HWND window) {
  return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

HBRUSH DialogBrush() { return GetSysColorBrush(COLOR_BTNFACE); }

// Runs an event handler; an exception it throws is shown like one from any
// other handler, and stops at the window system's border.
void RaiseEvent(const std::function<void(TObject*)>& handler, TObject* sender) {
  if (!handler) return;
  try {
    handler(sender);
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
}

// A tab page routes the notifications of the controls on it as a form does.
// It paints its ground itself, also into a child's DC when a themed control
// asks for what lies behind it (WM_PRINTCLIENT).
//
// A multi-line edit on a page asks its parent to move the focus on Tab and
// posts it WM_CLOSE on Esc: the form answers both, as Tab and as Esc.
LRESULT CALLBACK PageProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (RouteControlMessage(msg, wParam, lParam, DialogBrush(), result)) return result;
  switch (msg) {
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
      RECT r{};
      GetClientRect(window, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, DialogBrush());
      return 1;
    }
    case WM_NEXTDLGCTL:
      return SendMessageW(GetAncestor(window, GA_ROOT), msg, wParam, lParam);
    case WM_CLOSE:
      return SendMessageW(GetAncestor(window, GA_ROOT), WM_COMMAND, IDCANCEL, 0);
    default:
      return DefWindowProcW(window, msg, wParam, lParam);
  }
}

// Registers one of the layer's own window classes, once.
void RegisterLayerClass(const wchar_t* name, WNDPROC proc) {
  WNDCLASSW wc{};
  if (GetClassInfoW(Application->Instance(), name, &wc)) return;
  wc.lpfnWndProc = proc;
  wc.hInstance = Application->Instance();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}

// A size given at kDesignDpi at the DPI of `form`; as given without one.
int ScaledBy(const TForm* form, int value) { return form ? form->Scale(value) : value; }

// The font a control on `form` takes: `font`, or the form's when null.
const FontDesc& FontFor(const TForm* form, const FontDesc* font) {
  return font ? *font : form ? form->Font() : kWindowFont;
}

// The font object of `desc` at the DPI of `form`.
HFONT ScaledFont(const TForm* form, FontDesc desc) {
  desc.height = ScaledBy(form, desc.height);
  return SharedFont(desc);
}

// Pixel size of a text in a font. A memory DC measures as the screen does;
// a window's DC would first have the window system work out what of the
// window can be seen.
SIZE TextSizeIn(HFONT font, const std::wstring& text) {
  // One memory DC measures every text of the thread's windows.
  thread_local const MemoryDcHandle dc(CreateCompatibleDC(nullptr));
  const DcSelection selection(dc.get(), font);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

// The colours of a control that shows its text straight on its parent's
// ground: its font colour on the parent's brush.
HBRUSH TextOnParent(HDC dc, COLORREF color, HBRUSH parentBackground) {
  SetTextColor(dc, color);
  SetBkMode(dc, TRANSPARENT);
  return parentBackground ? parentBackground : DialogBrush();
}

}  // namespace

// ---- TControl

TControl::~TControl() { Unbind(); }

TControl* TControl::FromHandle(HWND window) {
  if (!OwnedByThisThread(window)) return nullptr;
  const auto found = Bindings().find(window);
  return found == Bindings().end() ? nullptr : found->second;
}

void TControl::CreateWindowFor(HWND parent, const wchar_t* windowClass, KeyboardRole role,
                               DWORD style, const Bounds& bounds, const std::wstring& caption,
                               DWORD exStyle, const SIZE* pixelSize) {
  Unbind();
  design_ = bounds;
  hasFont_ = false;
  // Found once: the form of a control never changes.
  form_ = TForm::FromHandle(parent);
  const KeyboardStyles& keyboard = kKeyboardStyles[static_cast<size_t>(role)];
  HWND window = CreateWindowExW(exStyle | keyboard.exStyle, windowClass, caption.c_str(),
                                WS_CHILD | WS_VISIBLE | keyboard.style | style,
                                ScaledBy(form_, bounds.left), ScaledBy(form_, bounds.top),
                                pixelSize ? pixelSize->cx : ScaledBy(form_, bounds.width),
                                pixelSize ? pixelSize->cy : ScaledBy(form_, bounds.height),
                                parent, nullptr, Application->Instance(), nullptr);
  if (!window) {
    throw std::runtime_error("Cannot create a control window (error " +
                             std::to_string(GetLastError()) + ")");
  }
  handle_ = window;
  Bindings()[window] = this;
  // The control's procedure goes in front of its class's. Not comctl32's
  // subclass list: that one looks itself up in a window property at every
  // message, and under Wine each look-up is a trip to the window server.
  classProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TControl::ControlProc)));
}

void TControl::Unbind() {
  if (!handle_) return;
  if (GetWindowLongPtrW(handle_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&TControl::ControlProc)) {
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
  }
  Bindings().erase(handle_);
  handle_ = nullptr;
  form_ = nullptr;
}

LRESULT CALLBACK TControl::ControlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto found = Bindings().find(window);
  if (found == Bindings().end()) return DefWindowProcW(window, msg, wParam, lParam);
  TControl* control = found->second;
  if (msg == WM_NCDESTROY) {
    // The window is going: the object lets go of it and stays.
    const WNDPROC classProc = control->classProc_;
    control->Unbind();
    return CallWindowProcW(classProc, window, msg, wParam, lParam);
  }
  LRESULT result = 0;
  if (control->HandleOwnMessage(msg, wParam, lParam, result)) return result;
  return control->CallClassProc(msg, wParam, lParam);
}

LRESULT TControl::CallClassProc(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return CallWindowProcW(classProc_, handle_, msg, wParam, lParam);
}

bool TControl::HandleOwnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void TControl::MakeNameLabel(HWND parent, const wchar_t* name) {
  if (!name) return;
  // Never shown, so neither placed nor given a font; the parent destroys it.
  CreateWindowExW(0, L"STATIC", name, WS_CHILD | SS_NOPREFIX, 0, 0, 0, 0, parent, nullptr,
                  Application->Instance(), nullptr);
}

void TControl::ApplyFont(const FontDesc* font) {
  const FontDesc& desc = FontFor(form_, font);
  fontDesc_ = desc;
  hasFont_ = true;
  font_ = ScaledFont(form_, desc);
  fontColor_ = desc.color;
  // A control that cannot be seen yet paints with its font when it first
  // shows: asking it to redraw now is work for nothing.
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), IsWindowVisible(handle_));
}

int TControl::Scaled(int value) const { return ScaledBy(form_, value); }

void TControl::Rescale() {
  SetWindowPos(handle_, nullptr, Scaled(design_.left), Scaled(design_.top), Scaled(design_.width),
               Scaled(design_.height), SWP_NOZORDER | SWP_NOACTIVATE);
  if (hasFont_) {
    // The colour stays the control's own.
    const COLORREF color = fontColor_;
    const FontDesc desc = fontDesc_;
    ApplyFont(&desc);
    fontColor_ = color;
  }
}

void TControl::SetFontColor(COLORREF color) {
  fontColor_ = color;
  InvalidateRect(handle_, nullptr, TRUE);
}

HBRUSH TControl::ParentBackground() const {
  HWND parent = GetParent(handle_);
  if (auto* page = dynamic_cast<TTabSheet*>(FromHandle(parent))) return page->Background();
  if (form_ && form_->Handle() == parent && form_->Background()) return form_->Background();
  return DialogBrush();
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

bool TControl::Enabled() const { return IsWindowEnabled(handle_) != FALSE; }
void TControl::SetEnabled(bool on) { EnableWindow(handle_, on ? TRUE : FALSE); }

bool TControl::Visible() const {
  return (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}
void TControl::SetVisible(bool on) { ShowWindow(handle_, on ? SW_SHOWNA : SW_HIDE); }

void TControl::SetFocus() { ::SetFocus(handle_); }

bool TControl::HandleCommand(WORD) { return false; }
bool TControl::HandleNotify(NMHDR*, LRESULT&) { return false; }
bool TControl::HandleScroll(WPARAM) { return false; }
bool TControl::HandleDrawItem(const DRAWITEMSTRUCT&) { return false; }
HBRUSH TControl::HandleColor(HDC, HBRUSH) { return nullptr; }

void TControl::RaiseClick() { RaiseEvent(OnClick, this); }
void TControl::RaiseChange() { RaiseEvent(OnChange, this); }

SIZE TControl::TextSize(const std::wstring& text) const { return TextSizeIn(font_, text); }

bool RouteControlMessage(UINT msg, WPARAM wParam, LPARAM lParam, HBRUSH background,
                         LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      TControl* control = TControl::FromHandle(reinterpret_cast<HWND>(lParam));
      if (!control || !control->HandleCommand(HIWORD(wParam))) return false;
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      TControl* control = hdr ? TControl::FromHandle(hdr->hwndFrom) : nullptr;
      return control && control->HandleNotify(hdr, result);
    }
    case WM_HSCROLL: {
      TControl* control = TControl::FromHandle(reinterpret_cast<HWND>(lParam));
      if (!control || !control->HandleScroll(wParam)) return false;
      result = 0;
      return true;
    }
    case WM_DRAWITEM: {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      TControl* control = dis ? TControl::FromHandle(dis->hwndItem) : nullptr;
      if (!control || !control->HandleDrawItem(*dis)) return false;
      result = TRUE;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      TControl* control = TControl::FromHandle(reinterpret_cast<HWND>(lParam));
      HBRUSH brush =
          control ? control->HandleColor(reinterpret_cast<HDC>(wParam), background) : nullptr;
      if (!brush) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default:
      return false;
  }
}

// ---- TLabel

void TLabel::Create(HWND parent, const Props& props) {
  DWORD align = props.align == TextAlign::Right ? SS_RIGHT : SS_LEFTNOWORDWRAP;
  autoSize_ = props.autoSize;
  // An auto-sized label is made at its text's size: sizing a window again
  // costs about as much as making it.
  std::optional<SIZE> textSize;
  if (autoSize_) {
    const TForm* form = TForm::FromHandle(parent);
    textSize = TextSizeIn(ScaledFont(form, FontFor(form, props.font)), props.caption);
  }
  CreateWindowFor(parent, L"STATIC", KeyboardRole::Passive, SS_NOPREFIX | align, props.bounds,
                  props.caption, 0, textSize ? &*textSize : nullptr);
  ApplyFont(props.font);
}

void TLabel::SetCaption(const std::wstring& text) {
  SetWindowTextW(Handle(), text.c_str());
  if (autoSize_) {
    SIZE size = TextExtent(text);
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

SIZE TLabel::TextExtent(const std::wstring& text) const { return TextSize(text); }

HBRUSH TLabel::HandleColor(HDC dc, HBRUSH parentBackground) {
  return TextOnParent(dc, FontColor(), parentBackground);
}

void TLabel::Rescale() {
  TControl::Rescale();
  if (autoSize_) SetCaption(Caption());
}

// ---- TImage

void TImage::Create(HWND parent, int left, int top) {
  CreateWindowFor(parent, L"STATIC", KeyboardRole::Passive, SS_ICON, {left, top, 32, 32}, L"");
}

void TImage::SetIcon(HICON icon) {
  original_.reset(icon ? CopyIcon(icon) : nullptr);
  ShowIcon();
}

void TImage::ShowIcon() {
  const int size = Scaled(32);
  IconHandle copy(original_ ? static_cast<HICON>(
                                  CopyImage(original_.get(), IMAGE_ICON, size, size, 0))
                            : nullptr);
  SendMessageW(Handle(), STM_SETICON, reinterpret_cast<WPARAM>(copy.get()), 0);
  icon_ = std::move(copy);
}

void TImage::Rescale() {
  TControl::Rescale();
  ShowIcon();
}

// ---- TPageControl and TTabSheet

void TPageControl::Create(HWND parent, const Props& props) {
  CreateWindowFor(parent, WC_TABCONTROLW, KeyboardRole::Stop, WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                  props.bounds, L"");
  ApplyFont(props.font);
}

int TPageControl::ActivePageIndex() const {
  return static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
}

void TPageControl::SetActivePageIndex(int index) {
  if (index < 0 || index >= PageCount()) return;
  SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  ShowActivePage();
}

bool TPageControl::HandleNotify(NMHDR* hdr, LRESULT& result) {
  if (hdr->code != TCN_SELCHANGE) return false;
  ShowActivePage();
  RaiseChange();
  result = 0;
  return true;
}

void TPageControl::Rescale() {
  TControl::Rescale();
  ShowActivePage();
}

RECT TPageControl::DisplayArea() const {
  RECT r{};
  GetClientRect(Handle(), &r);
  SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  MapWindowPoints(Handle(), GetParent(Handle()), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void TPageControl::AddPage(TTabSheet& page, const wchar_t* caption) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(caption);
  SendMessageW(Handle(), TCM_INSERTITEMW, static_cast<WPARAM>(PageCount()),
               reinterpret_cast<LPARAM>(&item));
  pages_.push_back(&page);
  if (ActivePageIndex() < 0) SendMessageW(Handle(), TCM_SETCURSEL, 0, 0);
}

void TPageControl::ShowActivePage() {
  // The tab row can grow with each tab: every page covers today's area.
  // The shown page lies on top of its siblings, so its controls come first
  // in the tab order, then the tab strip and what follows it.
  const RECT area = DisplayArea();
  placed_ = area;
  const int active = ActivePageIndex();
  HWND focus = GetFocus();
  if (active >= 0 && active < PageCount() && !pages_[active]->Handle()) pages_[active]->MakeWindow(area);
  for (int i = 0; i < PageCount(); ++i) {
    HWND page = pages_[i]->Handle();
    if (!page) continue;
    SetWindowPos(page, i == active ? HWND_TOP : nullptr, area.left, area.top,
                 area.right - area.left, area.bottom - area.top,
                 SWP_NOACTIVATE | (i == active ? SWP_SHOWWINDOW : SWP_HIDEWINDOW | SWP_NOZORDER));
    // The focus never stays on a control that can no longer be seen.
    if (i != active && focus && IsChild(page, focus)) ::SetFocus(Handle());
  }
}

TPageControl* TPageControl::Containing(HWND form, HWND focus) {
  for (HWND w = focus; w && w != form; w = GetParent(w)) {
    if (auto* page = dynamic_cast<TTabSheet*>(FromHandle(w))) return page->pageControl_;
    if (auto* pages = dynamic_cast<TPageControl*>(FromHandle(w))) return pages;
  }
  for (HWND w = GetWindow(form, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (auto* pages = dynamic_cast<TPageControl*>(FromHandle(w))) return pages;
  }
  return nullptr;
}

void TPageControl::StepPage(int step) {
  const int index = SteppedPage(ActivePageIndex(), step, PageCount());
  if (index < 0 || index == ActivePageIndex()) return;
  HWND focus = GetFocus();
  const bool onStrip = focus == Handle();
  // As a click on a tab does: the parent hears of the change before and
  // after it, and may refuse it.
  HWND parent = GetParent(Handle());
  NMHDR hdr{Handle(), static_cast<UINT_PTR>(GetDlgCtrlID(Handle())), TCN_SELCHANGING};
  if (SendMessageW(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr))) return;
  SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  hdr.code = TCN_SELCHANGE;
  SendMessageW(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
  if (onStrip) return;
  // From inside a page the focus goes to the new page's first stop, made
  // by now even when the page makes its controls as it first shows.
  HWND page = pages_[index]->Handle();
  HWND first = page ? GetNextDlgTabItem(page, nullptr, FALSE) : nullptr;
  ::SetFocus(first && IsChild(page, first) ? first : Handle());
}

void TTabSheet::Create(TPageControl& pageControl, const wchar_t* caption) {
  RegisterLayerClass(kPageClass, &PageProc);
  pageControl_ = &pageControl;
  caption_ = caption;
  pageControl.AddPage(*this, caption);
  // A page's window is made when the page is first shown: most pages of a
  // dialog are never looked at while it is open. The shown page is placed
  // again only when the area changed with this tab (the first page, a tab
  // row that grew).
  const RECT area = pageControl.DisplayArea();
  if (!EqualRect(&area, &pageControl.placed_)) pageControl.ShowActivePage();
}

void TTabSheet::MakeWindow(const RECT& area) {
  // A sibling of the tab strip over its display area, not its child: the
  // strip is a tab stop, and the dialog manager goes into the children of
  // containers only. Hidden until the page control shows it.
  CreateWindowFor(GetParent(pageControl_->Handle()), kPageClass, KeyboardRole::Container,
                  WS_CLIPCHILDREN,
                  {area.left, area.top, area.right - area.left, area.bottom - area.top}, caption_);
}

HBRUSH TTabSheet::Background() const { return DialogBrush(); }

// ---- TTrackBar

void TTrackBar::Create(HWND parent, const Props& props) {
  DWORD ticks = TBS_NOTICKS;
  if (props.thumbTop) {
    ticks = TBS_NOTICKS | TBS_TOP;
  } else if (props.frequency > 0) {
    ticks = TBS_AUTOTICKS | TBS_BOTTOM;
  }
  CreateWindowFor(parent, TRACKBAR_CLASSW, KeyboardRole::Stop, TBS_HORZ | ticks, props.bounds, L"");
  min_ = props.min;
  max_ = std::max(props.min, props.max);
  SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, min_);
  SendMessageW(Handle(), TBM_SETRANGEMAX, FALSE, max_);
  if (props.frequency > 0 && !props.thumbTop) {
    SendMessageW(Handle(), TBM_SETTICFREQ, static_cast<WPARAM>(props.frequency), 0);
  }
  SetPosition(props.position);
}

int TTrackBar::Position() const {
  return static_cast<int>(SendMessageW(Handle(), TBM_GETPOS, 0, 0));
}

void TTrackBar::SetPosition(int position) {
  reported_ = std::clamp(position, min_, max_);
  SendMessageW(Handle(), TBM_SETPOS, TRUE, reported_);
}

bool TTrackBar::HandleScroll(WPARAM) {
  // The bar reports a drag step by step, and a key or click once more at its
  // end: only a new position is a change.
  const int position = Position();
  if (position != reported_) {
    reported_ = position;
    RaiseChange();
  }
  return true;
}

HBRUSH TTrackBar::HandleColor(HDC, HBRUSH parentBackground) {
  return parentBackground ? parentBackground : DialogBrush();
}

// ---- TCheckBox

void TCheckBox::Create(HWND parent, const Props& props) {
  CreateWindowFor(parent, L"BUTTON", KeyboardRole::Stop, BS_AUTOCHECKBOX, props.bounds,
                  props.caption);
  ApplyFont(props.font);
}

bool TCheckBox::Checked() const { return checked_; }

void TCheckBox::SetChecked(bool on) {
  if (on == checked_) return;
  checked_ = on;
  // BM_SETCHECK notifies nobody: the change is raised here.
  SendMessageW(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  RaiseClick();
}

bool TCheckBox::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  const bool on = SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (on != checked_) {
    checked_ = on;
    RaiseClick();
  }
  return true;
}

HBRUSH TCheckBox::HandleColor(HDC dc, HBRUSH parentBackground) {
  return TextOnParent(dc, FontColor(), parentBackground);
}

// ---- TRadioGroup

void TRadioGroup::Create(HWND parent, const Props& props) {
  RegisterLayerClass(kGroupClass, &DefWindowProcW);
  CreateWindowFor(parent, kGroupClass, KeyboardRole::Container, WS_CLIPCHILDREN, props.bounds,
                  props.caption);
  ApplyFont(props.font);
  buttons_.clear();
  itemIndex_ = -1;
  columns_ = std::max(1, props.columns);
  for (size_t i = 0; i < props.items.size(); ++i) {
    // The buttons are one group, so the arrows move between them; the
    // dialog manager clicks an automatic radio button that the arrows
    // reach, so the choice follows the focus.
    const DWORD first = i == 0 ? WS_GROUP | WS_TABSTOP : 0;
    buttons_.push_back(CreateWindowExW(0, L"BUTTON", props.items[i],
                                       WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | first, 0, 0, 0, 0,
                                       Handle(), nullptr, Application->Instance(), nullptr));
  }
  LayOutButtons();
  SetItemIndex(props.itemIndex);
}

void TRadioGroup::LayOutButtons() {
  // The buttons fill the columns top to bottom, below the caption line.
  RECT client{};
  GetClientRect(Handle(), &client);
  const int count = Count();
  const int rows = std::max(1, (count + columns_ - 1) / columns_);
  const int captionHeight = TextSize(L"W").cy;
  const int area = std::max(0, static_cast<int>(client.bottom) - captionHeight - Scaled(5));
  const int rowHeight = area / rows;
  const int top = captionHeight + Scaled(1) + (area % rows) / 2;
  const int columnWidth = std::max(0, (static_cast<int>(client.right) - Scaled(10)) / columns_);
  for (int i = 0; i < count; ++i) {
    SetWindowPos(buttons_[i], nullptr, Scaled(8) + (i / rows) * columnWidth,
                 top + (i % rows) * rowHeight, columnWidth, rowHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  }
}

void TRadioGroup::Rescale() {
  TControl::Rescale();
  LayOutButtons();
}

void TRadioGroup::SetItemIndex(int index) {
  if (index >= Count()) index = Count() - 1;
  Select(index < 0 ? -1 : index);
}

void TRadioGroup::Select(int index) {
  if (index == itemIndex_) return;
  itemIndex_ = index;
  for (int i = 0; i < Count(); ++i) {
    SendMessageW(buttons_[i], BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
    // The group is one tab stop: Tab comes to the chosen button (the first
    // while none is chosen), so arriving never changes the choice.
    const bool stop = i == std::max(index, 0);
    const LONG_PTR style = GetWindowLongPtrW(buttons_[i], GWL_STYLE);
    SetWindowLongPtrW(buttons_[i], GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
  if (index >= 0) RaiseClick();
}

bool TRadioGroup::HandleOwnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      // A button clicked, or reached by the arrow keys, becomes the choice.
      const auto it = std::find(buttons_.begin(), buttons_.end(), reinterpret_cast<HWND>(lParam));
      if (it == buttons_.end()) return false;
      const WORD code = HIWORD(wParam);
      if (code == BN_CLICKED || code == BN_DOUBLECLICKED) {
        Select(static_cast<int>(it - buttons_.begin()));
      }
      result = 0;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      result = reinterpret_cast<LRESULT>(
          HandleColor(reinterpret_cast<HDC>(wParam), ParentBackground()));
      return true;
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
      // The ground, also for a themed button that asks what lies behind it.
      RECT r{};
      GetClientRect(Handle(), &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, ParentBackground());
      result = 1;
      return true;
    }
    case WM_PAINT:
      Paint();
      result = 0;
      return true;
    case WM_ENABLE:
      // The buttons and the caption grey out with their group.
      for (HWND button : buttons_) EnableWindow(button, static_cast<BOOL>(wParam));
      InvalidateRect(Handle(), nullptr, TRUE);
      return false;
    default:
      return false;
  }
}

void TRadioGroup::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  const DcSelection font(dc, Font());
  const std::wstring caption = Caption();
  const SIZE text = TextSize(caption.empty() ? L"W" : caption);
  RECT frame{};
  GetClientRect(Handle(), &frame);
  // An etched frame whose top line runs through the middle of the caption.
  frame.top = text.cy / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (!caption.empty()) {
    RECT label{Scaled(kCaptionLeft), 0, Scaled(kCaptionLeft) + text.cx + Scaled(4), text.cy};
    FillRect(dc, &label, ParentBackground());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Enabled() ? FontColor() : GetSysColor(COLOR_GRAYTEXT));
    TextOutW(dc, label.left + Scaled(2), 0, caption.c_str(), static_cast<int>(caption.size()));
  }
  EndPaint(Handle(), &ps);
}

HBRUSH TRadioGroup::HandleColor(HDC dc, HBRUSH parentBackground) {
  return TextOnParent(dc, FontColor(), parentBackground);
}

// ---- TEdit

void TEdit::Create(HWND parent, const Props& props) {
  MakeNameLabel(parent, props.name);
  CreateWindowFor(parent, L"EDIT", KeyboardRole::Stop, ES_AUTOHSCROLL, props.bounds, L"",
                  WS_EX_CLIENTEDGE);
  ApplyFont(props.font);
}

void TEdit::SetText(const std::wstring& text) {
  // The edit reports the new text with EN_CHANGE, which raises OnChange.
  SetWindowTextW(Handle(), text.c_str());
}

bool TEdit::HandleCommand(WORD code) {
  if (code != EN_CHANGE) return false;
  RaiseChange();
  return true;
}

// ---- TDateTimePicker

void TDateTimePicker::Create(HWND parent, const Props& props) {
  CreateWindowFor(parent, DATETIMEPICK_CLASSW, KeyboardRole::Stop, DTS_TIMEFORMAT, props.bounds,
                  L"");
  ApplyFont(props.font);
}

SYSTEMTIME TDateTimePicker::Time() const {
  SYSTEMTIME time{};
  SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  return time;
}

void TDateTimePicker::SetTime(const SYSTEMTIME& time) {
  // Whatever the picker reports while the program sets it is not the user's.
  setting_ = true;
  SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
  setting_ = false;
}

bool TDateTimePicker::HandleNotify(NMHDR* hdr, LRESULT& result) {
  if (hdr->code != DTN_DATETIMECHANGE) return false;
  if (!setting_) RaiseChange();
  result = 0;
  return true;
}

// ---- helpers

HICON FormIcon(const TForm* form) {
  if (!form || !form->Handle()) return nullptr;
  auto icon = reinterpret_cast<HICON>(SendMessageW(form->Handle(), WM_GETICON, ICON_BIG, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(form->Handle(), GCLP_HICON));
  return icon;
}
