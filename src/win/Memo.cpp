#include "win/Memo.h"

#include <algorithm>

void TMemo::Create(HWND parent, const Props& props) {
  // With the sunken edge of an edit box.
  CreateWindowFor(parent, L"EDIT", KeyboardRole::Stop,
                  ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                  props.bounds, L"", WS_EX_CLIENTEDGE);
  ApplyFont(props.font);
  // Zero lifts the edit control's default limit of 32767 characters.
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

void TMemo::SetText(const std::wstring& text) { SetWindowTextW(Handle(), text.c_str()); }

std::vector<std::wstring> TMemo::Lines() const {
  const int count = static_cast<int>(SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0));
  std::vector<std::wstring> lines;
  for (int i = 0; i < count; ++i) {
    const auto start = static_cast<WPARAM>(SendMessageW(Handle(), EM_LINEINDEX, i, 0));
    const auto length = static_cast<size_t>(SendMessageW(Handle(), EM_LINELENGTH, start, 0));
    // EM_GETLINE reads the buffer size from the buffer's first character.
    std::wstring line(std::max<size_t>(length, 1), L'\0');
    line[0] = static_cast<wchar_t>(line.size());
    SendMessageW(Handle(), EM_GETLINE, i, reinterpret_cast<LPARAM>(line.data()));
    line.resize(length);
    lines.push_back(std::move(line));
  }
  return lines;
}
