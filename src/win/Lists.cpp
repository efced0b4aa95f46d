// The list boxes: TCheckListBox and TListBox.
#include <windows.h>
#include <windowsx.h>

#include "win/Controls.h"

// ---- TCustomListBox

void TCustomListBox::CreateList(HWND parent, const Props& props, DWORD style) {
  MakeNameLabel(parent, props.name);
  CreateWindowFor(parent, L"LISTBOX", KeyboardRole::Stop,
                  WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | style,
                  props.bounds, L"", WS_EX_CLIENTEDGE);
  // The font first: setting it resets the entries' height to the font's.
  ApplyFont(props.font);
  // Kept as given, not scaled, so that Rescale can scale it afresh. Zero or less leaves the height
  // that the font set.
  itemHeight_ = props.itemHeight;
  if (itemHeight_ > 0) SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Scaled(itemHeight_));
}

void TCustomListBox::Rescale() {
  TControl::Rescale();
  if (itemHeight_ > 0) SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Scaled(itemHeight_));
}

void TCustomListBox::Clear() { SendMessageW(Handle(), LB_RESETCONTENT, 0, 0); }

void TCustomListBox::Add(const std::wstring& text) {
  SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int TCustomListBox::Count() const {
  return static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0));
}

std::wstring TCustomListBox::ItemText(int index) const {
  const LRESULT length = SendMessageW(Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return {};
  // LB_GETTEXT also writes a closing null, so the buffer has one place more than the text: 5
  // characters get 6 places, and the resize below cuts the string back to 5.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(Handle(), LB_GETTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(copied));
  return text;
}

// A list box has no message that changes an entry's text, so the entry is deleted and inserted
// again at the same index. Deleting the selected entry loses the selection, hence the last step;
// LB_SETCURSEL sends no LBN_SELCHANGE, so no click is raised. The marks of a TCheckListBox are
// held by index and stay as they were.
void TCustomListBox::SetItemText(int index, const std::wstring& text) {
  if (index < 0 || index >= Count()) return;
  const int selected = ItemIndex();
  SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendMessageW(Handle(), LB_INSERTSTRING, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.c_str()));
  if (selected == index) SetItemIndex(index);
}

int TCustomListBox::ItemIndex() const {
  const LRESULT selected = SendMessageW(Handle(), LB_GETCURSEL, 0, 0);
  return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

void TCustomListBox::SetItemIndex(int index) {
  SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index < 0 ? -1 : index), 0);
}

// ---- TCheckListBox

void TCheckListBox::Create(HWND parent, const Props& props) {
  // Without LBS_HASSTRINGS an owner-drawn list keeps only a number for each entry, and ItemText,
  // which the drawing relies on, would get no text.
  CreateList(parent, props, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  checked_.clear();
}

void TCheckListBox::Clear() {
  TCustomListBox::Clear();
  checked_.clear();
}

void TCheckListBox::Add(const std::wstring& text) {
  TCustomListBox::Add(text);
  // Keeps checked_ in step with the list: with no sorting style LB_ADDSTRING appends, so the new
  // mark and the new entry get the same index.
  checked_.push_back(false);
}

bool TCheckListBox::Checked(int index) const {
  // An index outside the list reads as unchecked; SetChecked ignores such an index, so Toggle does
  // nothing there.
  return index >= 0 && index < static_cast<int>(checked_.size()) && checked_[index];
}

void TCheckListBox::SetChecked(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(checked_.size())) return;
  checked_[index] = on;
  RECT item{};
  SendMessageW(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // The list box knows nothing of the marks, so the entry's repaint has to be asked for. FALSE
  // skips the erasing, as HandleDrawItem fills the whole entry itself.
  InvalidateRect(Handle(), &item, FALSE);
}

void TCheckListBox::Toggle(int index) { SetChecked(index, !Checked(index)); }

bool TCheckListBox::HandleCommand(WORD code) {
  if (code != LBN_SELCHANGE) return false;
  // A mouse click raises its OnClick once at its end, however often the
  // list reports the selection meanwhile.
  if (!clicking_) RaiseClick();
  return true;
}

void TCheckListBox::EndClick() {
  // Cleared before the handler runs: if the handler makes the list lose the mouse,
  // WM_CAPTURECHANGED finds no click in progress and does not raise a second one.
  clicking_ = false;
  RaiseClick();
}

// Turns a press and its release into one OnClick. The press toggles the mark if it hits it and
// sets clicking_, which silences HandleCommand; the release, or the loss of the mouse, calls
// EndClick. The space key toggles the selected entry and raises its click at once.
bool TCheckListBox::HandleOwnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const LRESULT hit = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, lParam);
      if (HIWORD(hit) != 0) return false;  // below the last entry
      const int index = LOWORD(hit);
      // The mark is the square at the entry's left end.
      RECT item{};
      SendMessageW(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
      // The square is as wide as the entry is high, the same measure as markSize in
      // HandleDrawItem. In an entry 16 pixels high with its left edge at 0, x from 0 to 15 toggles
      // and x = 16 does not.
      if (GET_X_LPARAM(lParam) < item.left + (item.bottom - item.top)) Toggle(index);
      clicking_ = true;
      return false;
    }
    case WM_LBUTTONUP:
      if (!clicking_) return false;
      // Letting go ends the click: the list reports the selection and gives
      // up the mouse meanwhile, both part of this one click.
      endingClick_ = true;
      // The list releases the mouse inside this call, and WM_CAPTURECHANGED arrives before it
      // returns; endingClick_ keeps that message from ending the click early.
      result = CallClassProc(msg, wParam, lParam);
      endingClick_ = false;
      EndClick();
      return true;
    case WM_CAPTURECHANGED:
      // The mouse taken away in the middle of a click ends it too.
      if (clicking_ && !endingClick_) EndClick();
      return false;
    case WM_CHAR:
      if (wParam != L' ') return false;
      if (ItemIndex() >= 0) {
        Toggle(ItemIndex());
        RaiseClick();
      }
      // The space counts as handled even with no entry selected, so the list box does not act on
      // it as typed text.
      result = 0;
      return true;
    default:
      return false;
  }
}

bool TCheckListBox::HandleDrawItem(const DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  if (dis.itemID == static_cast<UINT>(-1)) {
    // An empty list with the focus shows just the focus frame.
    if (dis.itemState & ODS_FOCUS) DrawFocusRect(dc, &dis.rcItem);
    return true;
  }
  const int index = static_cast<int>(dis.itemID);
  const bool selected = dis.itemState & ODS_SELECTED;
  const bool disabled = dis.itemState & ODS_DISABLED;
  const int markSize = dis.rcItem.bottom - dis.rcItem.top;
  RECT mark{dis.rcItem.left, dis.rcItem.top, dis.rcItem.left + markSize, dis.rcItem.bottom};
  RECT text{mark.right, dis.rcItem.top, dis.rcItem.right, dis.rcItem.bottom};

  // The mark's background stays in the window colour even for a selected entry; the highlight
  // covers only the text part.
  FillRect(dc, &mark, GetSysColorBrush(COLOR_WINDOW));
  RECT box = mark;
  InflateRect(&box, -1, -1);
  DrawFrameControl(dc, &box, DFC_BUTTON,
                   DFCS_BUTTONCHECK | DFCS_FLAT | (Checked(index) ? DFCS_CHECKED : 0) |
                       (disabled ? DFCS_INACTIVE : 0));

  FillRect(dc, &text, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  COLORREF color = FontColor();
  // Disabled is tested first, so a selected entry of a disabled list has grey text on the
  // highlight.
  if (disabled) {
    color = GetSysColor(COLOR_GRAYTEXT);
  } else if (selected) {
    color = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  const DcSelection font(dc, Font());
  SetTextColor(dc, color);
  SetBkMode(dc, TRANSPARENT);
  RECT label = text;
  label.left += 2;
  const std::wstring caption = ItemText(index);
  // DT_NOPREFIX shows an ampersand as it is instead of underlining the next character.
  DrawTextW(dc, caption.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // DrawFocusRect inverts the pixels under it, so it must follow the fill and the text.
  if ((dis.itemState & ODS_FOCUS) && !(dis.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &text);
  return true;
}

// ---- TListBox

void TListBox::Create(HWND parent, const Props& props) { CreateList(parent, props, WS_HSCROLL); }

// The list box does not measure its entries: the caller gives the width to scroll over, in pixels,
// and the horizontal bar works only while this exceeds the list's own width. A negative width
// counts as 0.
void TListBox::SetHorizontalExtent(int pixels) {
  SendMessageW(Handle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels < 0 ? 0 : pixels), 0);
}

int TListBox::TextWidth(const std::wstring& text) const { return TextSize(text).cx; }

bool TListBox::HandleCommand(WORD code) {
  if (code != LBN_SELCHANGE) return false;
  RaiseClick();
  return true;
}
