/*
 * Turns clicks, drags and menu choices into xdotool runs, one process for each step, and looks for
 * the popup menu window that a right click opens.
 */
#include "win/support/UserInput.h"

void Xdotool(const std::string& args) {
  std::string cmd = "Z:\\usr\\bin\\xdotool " + args;
  std::wstring wcmd(cmd.begin(), cmd.end());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, wcmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    return;
  }
  // Waiting for each run to end, 10 seconds at most, keeps successive inputs in order.
  WaitForSingleObject(pi.hProcess, 10000);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  Sleep(300);  // let Wine turn the X events into messages
}

void ClickAt(int x, int y, int button) {
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
  Xdotool("click " + std::to_string(button));
}

void DragBy(int x, int y, int dx, int dy) {
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
  Xdotool("mousedown 1");
  // The "--" keeps a negative offset from being read as an option.
  Xdotool("mousemove_relative -- " + std::to_string(dx / 2) + " " + std::to_string(dy / 2));
  // Takes what the halving left over, so an odd distance is not cut short: 7 is moved as 3 and
  // then 4.
  Xdotool("mousemove_relative -- " + std::to_string(dx - dx / 2) + " " + std::to_string(dy - dy / 2));
  Xdotool("mouseup 1");
}

HWND OpenPopupMenu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

HWND RightClickForMenu(int x, int y, DWORD timeoutMs) {
  ClickAt(x, y, 3);
  for (DWORD waited = 0; waited < timeoutMs; waited += 100) {
    if (HWND menu = OpenPopupMenu()) return menu;
    Sleep(100);
  }
  return nullptr;
}

void ChooseMenuEntry(int index) {
  std::string keys;
  // The first Down selects entry 0, so `index` needs one press more: 2 gives "key Down Down Down
  // Return".
  for (int i = 0; i <= index; ++i) keys += " Down";
  Xdotool("key" + keys + " Return");
}
