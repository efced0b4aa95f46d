#include "win/Form.h"

#include <commctrl.h>
#include <windowsx.h>

#include <exception>

#include "win/Application.h"
#include "win/Controls.h"
#include "win/PopupMenu.h"

namespace {

const wchar_t kFormClass[] = L"QuorvelForm";

// The class has no icon: a dialog frame would show it in its caption. A form
// that carries the program's icon sets it on its own window (WM_SETICON).
void RegisterFormClass(HINSTANCE instance, WNDPROC proc) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kFormClass;
  RegisterClassExW(&wc);
  registered = true;
}

RECT WindowRectFor(DWORD style, DWORD exStyle, int left, int top, int clientWidth,
                   int clientHeight) {
  RECT r{left, top, left + clientWidth, top + clientHeight};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  // Left and Top name the window's outer corner, as a form library does.
  OffsetRect(&r, left - r.left, top - r.top);
  return r;
}

}  // namespace

FormParams DialogFrameParams(std::wstring caption, int clientWidth, int clientHeight) {
  FormParams p;
  p.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  p.exStyle = WS_EX_DLGMODALFRAME;
  p.caption = std::move(caption);
  p.clientWidth = clientWidth;
  p.clientHeight = clientHeight;
  p.position = FormPosition::ScreenCenter;
  p.background = GetSysColorBrush(COLOR_BTNFACE);
  return p;
}

TForm::~TForm() {
  if (handle_) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
  if (Application) Application->RemoveForm(this);
}

void TForm::CreateParams(FormParams&) {}

void TForm::Create() {
  FormParams p;
  CreateParams(p);
  RegisterFormClass(Application->Instance(), &TForm::WindowProc);
  RECT r = WindowRectFor(p.style, p.exStyle, p.left, p.top, p.clientWidth, p.clientHeight);
  int w = r.right - r.left;
  int h = r.bottom - r.top;
  if (p.position == FormPosition::ScreenCenter) {
    r.left = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    r.top = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  }
  background_ = p.background;
  CreateWindowExW(p.exStyle, kFormClass, p.caption.c_str(), p.style & ~WS_VISIBLE, r.left,
                  r.top, w, h, Application->Handle(), nullptr, Application->Instance(), this);
  Application->AddForm(this);
  try {
    FormCreate(this);
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  if (p.visible) Show();
}

void TForm::Destroy() {
  if (!handle_) return;
  FormDestroy(this);
  HWND h = handle_;
  SetWindowLongPtrW(h, GWLP_USERDATA, 0);
  handle_ = nullptr;
  if (hintWindow_) DestroyWindow(hintWindow_);
  hintWindow_ = nullptr;
  DestroyWindow(h);
}

void TForm::Show() {
  if (!visible_) {
    visible_ = true;
    // The show event runs before the window appears, as forms expect.
    FormShow(this);
    ShowWindow(handle_, SW_SHOWNORMAL);
  }
  SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TForm::Hide() {
  visible_ = false;
  ShowWindow(handle_, SW_HIDE);
}

void TForm::Close() {
  bool isMain = this == Application->MainForm();
  CloseAction action = isMain ? CloseAction::Free : CloseAction::Hide;
  FormClose(this, action);
  if (action == CloseAction::None) return;
  if (isMain) {
    Application->Terminate();
  } else if (action == CloseAction::Hide) {
    Hide();
  } else {
    Release();
  }
}

void TForm::Release() { PostMessageW(handle_, WM_FORM_RELEASE, 0, 0); }

void TForm::Update() { UpdateWindow(handle_); }

int TForm::Left() const {
  RECT r;
  GetWindowRect(handle_, &r);
  return r.left;
}

int TForm::Top() const {
  RECT r;
  GetWindowRect(handle_, &r);
  return r.top;
}

int TForm::ClientWidth() const {
  RECT r;
  GetClientRect(handle_, &r);
  return r.right;
}

int TForm::ClientHeight() const {
  RECT r;
  GetClientRect(handle_, &r);
  return r.bottom;
}

void TForm::SetWindowRect(int left, int top, int clientWidth, int clientHeight) {
  DWORD style = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE));
  DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE));
  RECT r = WindowRectFor(style, exStyle, left, top, clientWidth, clientHeight);
  SetWindowPos(handle_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetLeft(int v) { SetWindowRect(v, Top(), ClientWidth(), ClientHeight()); }
void TForm::SetTop(int v) { SetWindowRect(Left(), v, ClientWidth(), ClientHeight()); }
void TForm::SetClientWidth(int v) { SetWindowRect(Left(), Top(), v, ClientHeight()); }
void TForm::SetClientHeight(int v) { SetWindowRect(Left(), Top(), ClientWidth(), v); }

void TForm::SetHint(const std::wstring& text) {
  hint_ = text;
  if (showHint_) UpdateHintWindow();
}

void TForm::UpdateHintWindow() {
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = handle_;
  ti.uId = reinterpret_cast<UINT_PTR>(handle_);
  ti.lpszText = const_cast<wchar_t*>(hint_.c_str());
  if (!hintWindow_) {
    hintWindow_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  handle_, nullptr, Application->Instance(), nullptr);
    SendMessageW(hintWindow_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  } else {
    SendMessageW(hintWindow_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  }
  SendMessageW(hintWindow_, TTM_SETDELAYTIME, TTDT_INITIAL, Application->HintPause());
}

LRESULT TForm::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(handle_, &ps);
      FormPaint(this);
      EndPaint(handle_, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      if (!background_) return 1;
      {
        RECT r;
        GetClientRect(handle_, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, background_);
      }
      return 1;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // Labels and buttons take their font colour and the form's ground.
      if (HBRUSH brush = ControlColors(reinterpret_cast<HWND>(lParam),
                                       reinterpret_cast<HDC>(wParam), background_)) {
        return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_SETCURSOR:
      if (cursor_ && LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(cursor_);
        return TRUE;
      }
      break;
    case WM_CONTEXTMENU:
      if (popupMenu_) {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (pt.x == -1 && pt.y == -1) GetCursorPos(&pt);
        popupMenu_->Popup(pt.x, pt.y, handle_);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(handle_, msg, wParam, lParam);
}

LRESULT CALLBACK TForm::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TForm* form;
  if (msg == WM_NCCREATE) {
    form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->handle_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  } else {
    form = reinterpret_cast<TForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!form) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_FORM_RELEASE) {
    form->Destroy();
    delete form;
    return 0;
  }
  try {
    return form->Dispatch(msg, wParam, lParam);
  } catch (const std::exception& e) {
    Application->ShowException(e);
    return 0;
  }
}
