// The list boxes: TCheckListBox and TListBox.
#include <windowsx.h>

#include "win/Controls.h"

namespace {

constexpr DWORD kListStyle = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

int ListCount(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }

std::wstring ListItemText(HWND list, int index) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(copied));
  return text;
}

// Replaces an entry's text in its place; the selection stays where it was.
void ReplaceListItem(HWND list, int index, const std::wstring& text) {
  if (index < 0 || index >= ListCount(list)) return;
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.c_str()));
  if (selected == index) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int ListSelection(HWND list) {
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

// -1 selects nothing; an index past the end does the same.
void SetListSelection(HWND list, int index) {
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index < 0 ? -1 : index), 0);
}

void SetItemHeight(HWND list, int height) {
  if (height > 0) SendMessageW(list, LB_SETITEMHEIGHT, 0, height);
}

}  // namespace

// ---- TCheckListBox

void TCheckListBox::Create(HWND parent, const Props& props) {
  CreateWindowFor(parent, L"LISTBOX", kListStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                  props.bounds, L"", WS_EX_CLIENTEDGE);
  ApplyFont(props.font);
  SetItemHeight(Handle(), props.itemHeight);
  checked_.clear();
}

void TCheckListBox::Clear() {
  SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
  checked_.clear();
}

void TCheckListBox::Add(const std::wstring& text) {
  SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  checked_.push_back(false);
}

int TCheckListBox::Count() const { return ListCount(Handle()); }

std::wstring TCheckListBox::ItemText(int index) const { return ListItemText(Handle(), index); }

void TCheckListBox::SetItemText(int index, const std::wstring& text) {
  ReplaceListItem(Handle(), index, text);
}

bool TCheckListBox::Checked(int index) const {
  return index >= 0 && index < static_cast<int>(checked_.size()) && checked_[index];
}

void TCheckListBox::SetChecked(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(checked_.size())) return;
  checked_[index] = on;
  RECT item{};
  SendMessageW(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  InvalidateRect(Handle(), &item, FALSE);
}

void TCheckListBox::Toggle(int index) { SetChecked(index, !Checked(index)); }

int TCheckListBox::ItemIndex() const { return ListSelection(Handle()); }

void TCheckListBox::SetItemIndex(int index) { SetListSelection(Handle(), index); }

bool TCheckListBox::HandleCommand(WORD code) {
  if (code != LBN_SELCHANGE) return false;
  // A mouse click raises its OnClick once at its end, however often the
  // list reports the selection meanwhile.
  if (!clicking_) RaiseClick();
  return true;
}

void TCheckListBox::EndClick() {
  if (!clicking_) return;
  clicking_ = false;
  RaiseClick();
}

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
      if (GET_X_LPARAM(lParam) < item.left + (item.bottom - item.top)) Toggle(index);
      clicking_ = true;
      return false;
    }
    case WM_LBUTTONUP:
      result = DefSubclassProc(Handle(), msg, wParam, lParam);
      EndClick();
      return true;
    case WM_CAPTURECHANGED:
      result = DefSubclassProc(Handle(), msg, wParam, lParam);
      EndClick();
      return true;
    case WM_CHAR:
      if (wParam != L' ') return false;
      if (ItemIndex() >= 0) {
        Toggle(ItemIndex());
        RaiseClick();
      }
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

  FillRect(dc, &mark, GetSysColorBrush(COLOR_WINDOW));
  RECT box = mark;
  InflateRect(&box, -1, -1);
  DrawFrameControl(dc, &box, DFC_BUTTON,
                   DFCS_BUTTONCHECK | DFCS_FLAT | (Checked(index) ? DFCS_CHECKED : 0) |
                       (disabled ? DFCS_INACTIVE : 0));

  FillRect(dc, &text, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  COLORREF color = FontColor();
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
  DrawTextW(dc, caption.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (dis.itemState & ODS_FOCUS) DrawFocusRect(dc, &text);
  return true;
}

// ---- TListBox

void TListBox::Create(HWND parent, const Props& props) {
  CreateWindowFor(parent, L"LISTBOX", kListStyle | WS_HSCROLL, props.bounds, L"",
                  WS_EX_CLIENTEDGE);
  // The font first: setting it resets the entries' height to the font's.
  ApplyFont(props.font);
  SetItemHeight(Handle(), props.itemHeight);
}

void TListBox::Clear() { SendMessageW(Handle(), LB_RESETCONTENT, 0, 0); }

void TListBox::Add(const std::wstring& text) {
  SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int TListBox::Count() const { return ListCount(Handle()); }

std::wstring TListBox::ItemText(int index) const { return ListItemText(Handle(), index); }

void TListBox::SetItemText(int index, const std::wstring& text) {
  ReplaceListItem(Handle(), index, text);
}

int TListBox::ItemIndex() const { return ListSelection(Handle()); }

void TListBox::SetItemIndex(int index) { SetListSelection(Handle(), index); }

void TListBox::SetHorizontalExtent(int pixels) {
  SendMessageW(Handle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels < 0 ? 0 : pixels), 0);
}

int TListBox::TextWidth(const std::wstring& text) const { return TextSize(text).cx; }

bool TListBox::HandleCommand(WORD code) {
  if (code != LBN_SELCHANGE) return false;
  RaiseClick();
  return true;
}
