#include "win/Application.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>

#include "win/AnsiText.h"
#include "win/Form.h"

TApplication* Application = nullptr;

namespace {

const wchar_t kApplicationClass[] = L"QuorvelApplication";

// The thread's enabled top-level windows other than `except`, disabled
// until the object goes; windows gone meanwhile are skipped.
class DisabledWindows {
 public:
  explicit DisabledWindows(HWND except) : except_(except) {
    EnumThreadWindows(GetCurrentThreadId(), &DisabledWindows::Take, reinterpret_cast<LPARAM>(this));
  }
  ~DisabledWindows() {
    for (HWND window : windows_) {
      if (IsWindow(window)) EnableWindow(window, TRUE);
    }
  }
  DisabledWindows(const DisabledWindows&) = delete;
  DisabledWindows& operator=(const DisabledWindows&) = delete;

 private:
  static BOOL CALLBACK Take(HWND window, LPARAM self) {
    auto* list = reinterpret_cast<DisabledWindows*>(self);
    if (window != list->except_ && IsWindowEnabled(window)) {
      EnableWindow(window, FALSE);
      list->windows_.push_back(window);
    }
    return TRUE;
  }

  HWND except_;
  std::vector<HWND> windows_;
};

}  // namespace

TApplication::TApplication() { Application = this; }

TApplication::~TApplication() {
  DestroyMainForm();
  if (handle_) DestroyWindow(handle_);
  Application = nullptr;
}

void TApplication::Initialize() {
  instance_ = GetModuleHandleW(nullptr);
  // Tabs, track bars, time pickers and the standard controls of the
  // settings dialog, tips and the rest of the common set.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_DATE_CLASSES |
                                           ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSW wc{};
  wc.lpfnWndProc = &TApplication::WindowProc;
  wc.hInstance = instance_;
  wc.hIcon = LoadIconW(instance_, L"MAINICON");
  wc.lpszClassName = kApplicationClass;
  RegisterClassW(&wc);
  // A zero-size window in the middle of the screen: it carries the taskbar
  // button until the clock first shows, and owns every form, so its z-order
  // is theirs.
  handle_ = CreateWindowExW(0, kApplicationClass, title_.c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                            0, nullptr, nullptr, instance_, nullptr);
  ShowWindow(handle_, SW_SHOWNOACTIVATE);
}

void TApplication::SetTitle(const std::wstring& title) {
  title_ = title;
  if (handle_) SetWindowTextW(handle_, title_.c_str());
}

void TApplication::Adopt(TForm* form) {
  if (!mainForm_) mainForm_ = form;
  if (!form->Create() && form == mainForm_) Terminate();
}

void TApplication::AddForm(TForm* form) {
  if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(form);
}

void TApplication::RemoveForm(TForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (form == mainForm_) mainForm_ = nullptr;
}

bool TApplication::IsDialogMessageForAnyForm(MSG& msg) {
  for (TForm* form : forms_) {
    if (form->HandlesDialogKeys() && form->Handle() &&
        (msg.hwnd == form->Handle() || IsChild(form->Handle(), msg.hwnd))) {
      return form->PreTranslateKey(msg) || IsDialogMessageW(form->Handle(), &msg);
    }
  }
  return false;
}

void TApplication::Run() {
  MSG msg;
  while (!terminated_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (IsDialogMessageForAnyForm(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  DestroyMainForm();
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      terminated_ = true;
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (IsDialogMessageForAnyForm(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void TApplication::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::SetHintPause(int ms) { hintPause_ = ms; }

int TApplication::MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags) {
  // A waiting quit would close the box before anyone could read it.
  MSG quit;
  const bool quitWaiting = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  int answer = 0;
  {
    // The box disables its owner itself and enables it again before it
    // goes, so that the owner, not some other program, is activated then.
    const DisabledWindows others(handle_);
    answer = ::MessageBoxW(handle_, text.c_str(), caption.c_str(), flags);
  }
  // A quit request ends the box's loop, and the box then answers IDOK as
  // if the user had chosen it: that answer is nobody's.
  MSG later;
  const bool quitMeanwhile = PeekMessageW(&later, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  if (quitMeanwhile) {
    answer = 0;
    quit = later;
  }
  // The quit goes on to the message loop.
  if (quitWaiting || quitMeanwhile) PostQuitMessage(static_cast<int>(quit.wParam));
  return answer;
}

void TApplication::ShowException(const std::exception& e) {
  std::wstring text = AnsiToWide(e.what());
  if (text.empty() || text.back() != L'.') text += L'.';
  ShowError(text);
}

void TApplication::ShowError(const std::wstring& text) {
  MessageBox(text, title_, MB_OK | MB_ICONSTOP);
}

void TApplication::DestroyMainForm() {
  TForm* main = mainForm_;
  if (!main) return;
  main->Destroy();
  delete main;
}

LRESULT CALLBACK TApplication::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Closing the taskbar button closes the main form, which ends the program.
  if (msg == WM_CLOSE && Application && Application->MainForm()) {
    Application->MainForm()->Close();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void ShowMessage(const std::wstring& text) {
  Application->MessageBox(text, Application->Title(), MB_OK);
}
