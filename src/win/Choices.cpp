// The drop-down list TComboBox and the number box TUpDown.
#include <algorithm>
#include <cwctype>

#include "win/Application.h"
#include "win/Controls.h"

// ---- TComboBox

void TComboBox::Create(HWND parent, const Props& props) {
  CreateWindowFor(parent, WC_COMBOBOXW, KeyboardRole::Stop, CBS_DROPDOWNLIST | WS_VSCROLL,
                  props.bounds, L"");
  ApplyFont(props.font);
  // Row i of the list stands for values_[i]. The style has no CBS_SORT, so rows stay in the order
  // added and the two keep in step.
  values_.clear();
  if (!props.choices) return;
  for (const Choice& choice : props.choices()) {
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.text.c_str()));
    values_.push_back(choice.value);
  }
}

std::wstring TComboBox::Value() const {
  const auto index = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
  // With no row chosen CB_GETCURSEL gives CB_ERR, which is -1, and the value is empty.
  if (index < 0 || index >= Count()) return {};
  return values_[static_cast<size_t>(index)];
}

void TComboBox::SetValue(const std::wstring& value) {
  const auto found = std::find(values_.begin(), values_.end(), value);
  // An unknown value selects the first row. CB_SETCURSEL sends no CBN_SELCHANGE, so OnChange stays
  // quiet here.
  const auto index = found == values_.end() ? 0 : found - values_.begin();
  SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TComboBox::HandleCommand(WORD code) {
  if (code != CBN_SELCHANGE) return false;
  RaiseChange();
  return true;
}

// ---- TUpDown

void TUpDown::Create(HWND parent, const Props& props) {
  // Both limits go to std::clamp later, which needs min_ <= max_.
  min_ = props.min;
  max_ = props.max;
  CreateWindowFor(parent, L"EDIT", KeyboardRole::Stop, ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL,
                  props.bounds, L"", WS_EX_CLIENTEDGE);
  ApplyFont(props.font);
  // The arrows take their place at the edit's right end, inside its
  // bounds, and keep the edit's text a number in range.
  arrows_ = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                            WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT |
                                UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                            0, 0, 0, 0, parent, nullptr, Application->Instance(), nullptr);
  // The buddy comes before the position, since setting the position writes the number into the
  // buddy's text.
  SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
  SendMessageW(arrows_, UDM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
  SetPosition(min_);
}

int TUpDown::Position() const {
  const std::wstring text = Caption();
  long long value = 0;
  bool digits = false;
  for (const wchar_t c : text) {
    if (!std::iswdigit(c)) break;
    digits = true;
    // Capping at each digit keeps a long text from overflowing: with max_ 100, "2505" runs 2, 25,
    // 100, 100.
    value = std::min<long long>(value * 10 + (c - L'0'), max_);
  }
  // Empty text, or text that starts with no digit, counts as min_; "12a" gives 12.
  if (!digits) return min_;
  return static_cast<int>(std::clamp<long long>(value, min_, max_));
}

void TUpDown::SetPosition(int position) {
  // The edit sends EN_CHANGE before SendMessageW returns, so the flag covers just this change.
  setting_ = true;
  SendMessageW(arrows_, UDM_SETPOS32, 0, std::clamp(position, min_, max_));
  setting_ = false;
}

bool TUpDown::HandleCommand(WORD code) {
  if (code != EN_CHANGE) return false;
  // Typing and the arrows both change the edit's text, so both arrive here.
  if (!setting_) RaiseChange();
  return true;
}

void TUpDown::Rescale() {
  TControl::Rescale();
  // The edit took its full width again: the arrows take their part anew.
  SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
}
