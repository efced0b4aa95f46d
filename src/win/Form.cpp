#include "win/Form.h"

#include <commctrl.h>
#include <windowsx.h>

#include <exception>
#include <string>
#include <unordered_map>

#include "base/DialogKeys.h"
#include "win/Application.h"
#include "win/Controls.h"
#include "win/Handles.h"
#include "win/PopupMenu.h"

namespace {

const wchar_t kFormClass[] = L"QuorvelForm";
// The form object of each form's window, kept in the process: every control
// made looks its form up, and a window property would cost a trip to the
// window system each time.
std::unordered_map<HWND, TForm*>& Forms() {
  static std::unordered_map<HWND, TForm*> forms;
  return forms;
}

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

// The screen's DPI as the screen's device context gives it.
int ScreenDpi() {
  const WindowDc screen(nullptr);
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
  return dpi > 0 ? dpi : kDesignDpi;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// GetDpiForWindow where the system has it (Windows 10 1607 and later);
// looked up at run time so that the program still starts on older systems.
GetDpiForWindowFunction GetDpiForWindowEntry() {
  static const auto entry = reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return entry;
}

// A window's rectangle on the screen, and its client rectangle.
RECT OuterRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

RECT ClientRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

BOOL CALLBACK RescaleControl(HWND window, LPARAM) {
  if (TControl* control = TControl::FromHandle(window)) control->Rescale();
  return TRUE;
}

}  // namespace

int WindowDpi(HWND window) {
  if (const auto entry = GetDpiForWindowEntry(); entry && window) {
    if (const UINT dpi = entry(window); dpi > 0) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}

int ScaleToDpi(int value, int dpi) { return MulDiv(value, dpi, kDesignDpi); }

FormParams DialogFrameParams(std::wstring caption, int clientWidth, int clientHeight) {
  FormParams p;
  // Without WS_CLIPCHILDREN, as the system's own dialogs: each control
  // paints over the frame's ground anyway, and under Wine clipping a frame
  // full of controls doubles the cost of showing it.
  p.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  p.exStyle = WS_EX_DLGMODALFRAME;
  p.caption = std::move(caption);
  p.clientWidth = clientWidth;
  p.clientHeight = clientHeight;
  p.position = FormPosition::ScreenCenter;
  p.background = GetSysColorBrush(COLOR_BTNFACE);
  p.scaleWithDpi = true;
  return p;
}

TForm::~TForm() {
  if (HWND window = Detach()) DestroyWindow(window);
  if (Application) Application->RemoveForm(this);
}

TForm* TForm::FromHandle(HWND window) {
  HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  if (!root || GetWindowThreadProcessId(root, nullptr) != GetCurrentThreadId()) return nullptr;
  const auto found = Forms().find(root);
  return found == Forms().end() ? nullptr : found->second;
}

HWND TForm::Detach() {
  HWND window = handle_;
  if (window) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    Forms().erase(window);
  }
  handle_ = nullptr;
  hintWindow_ = nullptr;
  defaultButton_ = nullptr;
  lastFocus_ = nullptr;
  return window;
}

void TForm::CreateParams(FormParams&) {}

bool TForm::Create() {
  FormParams p;
  CreateParams(p);
  RegisterFormClass(Application->Instance(), &TForm::WindowProc);
  scaleWithDpi_ = p.scaleWithDpi;
  designClientWidth_ = p.clientWidth;
  designClientHeight_ = p.clientHeight;
  // Until the window is on a monitor, the screen's DPI is the best guess.
  dpi_ = scaleWithDpi_ ? ScreenDpi() : kDesignDpi;
  RECT r = WindowRectFor(p.style, p.exStyle, p.left, p.top, Scale(p.clientWidth),
                         Scale(p.clientHeight));
  int w = r.right - r.left;
  int h = r.bottom - r.top;
  if (p.position == FormPosition::ScreenCenter) {
    r.left = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    r.top = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  }
  background_ = p.background;
  if (!CreateWindowExW(p.exStyle, kFormClass, p.caption.c_str(), p.style & ~WS_VISIBLE, r.left,
                       r.top, w, h, Application->Handle(), nullptr, Application->Instance(),
                       this)) {
    const DWORD error = GetLastError();
    Detach();
    Application->ShowError(L"ウィンドウを作成できません (エラー " + std::to_wstring(error) + L")");
    return false;
  }
  if (scaleWithDpi_) {
    if (const int dpi = WindowDpi(handle_); dpi != dpi_) ApplyDpi(dpi);
  }
  Application->AddForm(this);
  try {
    FormCreate(this);
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  if (p.visible) Show();
  return true;
}

void TForm::Destroy() {
  if (!handle_) return;
  FormDestroy(this);
  if (hintWindow_) DestroyWindow(hintWindow_);
  DestroyWindow(Detach());
}

void TForm::Show() {
  // A form whose window could not be made has nothing to show.
  if (!handle_) return;
  if (visible_) {
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return;
  }
  visible_ = true;
  // The show event runs before the window appears, as forms expect. Shown
  // and activated, the window comes up on top.
  FormShow(this);
  ShowWindow(handle_, SW_SHOWNORMAL);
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
  } else {
    // A released form goes from the screen at once: destroying it waits
    // for the queued messages, and a half-destroyed frame must not show.
    Hide();
    if (action == CloseAction::Free) Release();
  }
}

void TForm::Release() { PostMessageW(handle_, WM_FORM_RELEASE, 0, 0); }

void TForm::Update() { UpdateWindow(handle_); }

int TForm::Left() const { return OuterRect(handle_).left; }
int TForm::Top() const { return OuterRect(handle_).top; }
int TForm::ClientWidth() const { return ClientRect(handle_).right; }
int TForm::ClientHeight() const { return ClientRect(handle_).bottom; }

void TForm::SetWindowRect(int left, int top, int clientWidth, int clientHeight) {
  DWORD style = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE));
  DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE));
  RECT r = WindowRectFor(style, exStyle, left, top, clientWidth, clientHeight);
  SetWindowPos(handle_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ApplyDpi(int dpi) {
  dpi_ = dpi;
  SetWindowRect(Left(), Top(), Scale(designClientWidth_), Scale(designClientHeight_));
  EnumChildWindows(handle_, &RescaleControl, 0);
  InvalidateRect(handle_, nullptr, TRUE);
}

void TForm::SetLeft(int v) { SetWindowRect(v, Top(), ClientWidth(), ClientHeight()); }
void TForm::SetTop(int v) { SetWindowRect(Left(), v, ClientWidth(), ClientHeight()); }
void TForm::SetClientWidth(int v) { SetWindowRect(Left(), Top(), v, ClientHeight()); }
void TForm::SetClientHeight(int v) { SetWindowRect(Left(), Top(), ClientWidth(), v); }

namespace {

TTTOOLINFOW HintTool(HWND window) {
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = window;
  ti.uId = reinterpret_cast<UINT_PTR>(window);
  ti.lpszText = LPSTR_TEXTCALLBACKW;
  return ti;
}

}  // namespace

// The widest a hint grows before it wraps, at kDesignDpi.
constexpr int kHintMaxWidth = 600;

void TForm::SetHintSource(std::function<std::wstring()> source) {
  hintSource_ = std::move(source);
  if (hintWindow_ || !handle_) return;
  hintWindow_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                handle_, nullptr, Application->Instance(), nullptr);
  TTTOOLINFOW ti = HintTool(handle_);
  SendMessageW(hintWindow_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageW(hintWindow_, TTM_SETDELAYTIME, TTDT_INITIAL, Application->HintPause());
  // A tip with a maximum width breaks its lines where the text does.
  SendMessageW(hintWindow_, TTM_SETMAXTIPWIDTH, 0, Scale(kHintMaxWidth));
}

bool TForm::HintShowing() const { return hintWindow_ && IsWindowVisible(hintWindow_); }

void TForm::SetHint(const std::wstring& text) {
  hint_ = text;
  if (!HintShowing()) return;
  // Handing the tip its callback again makes it ask for the text and
  // redraw itself.
  TTTOOLINFOW ti = HintTool(handle_);
  pushingHint_ = true;
  SendMessageW(hintWindow_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  pushingHint_ = false;
}

const wchar_t* TForm::TipText() {
  if (!pushingHint_ && hintSource_) hint_ = hintSource_();
  return hint_.c_str();
}

HWND TForm::FirstFocus() const { return GetNextDlgTabItem(handle_, nullptr, FALSE); }

void TForm::FocusControl(HWND control) {
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessageW(control, EM_SETSEL, 0, -1);
  }
  ::SetFocus(control);
}

bool TForm::PreTranslateKey(const MSG& msg) {
  if (!dialogKeys_ || (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)) return false;
  const KeyPress press{static_cast<int>(msg.wParam), GetKeyState(VK_CONTROL) < 0,
                       GetKeyState(VK_SHIFT) < 0,
                       msg.message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0};
  if (ShowsFocusCues(press)) {
    const WORD cues = UISF_HIDEFOCUS | (press.alt ? UISF_HIDEACCEL : 0);
    SendMessageW(handle_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, cues), 0);
  }
  if (const int step = PageStepOf(press)) {
    if (TPageControl* pages = TPageControl::Containing(handle_, GetFocus())) {
      pages->StepPage(step);
      return true;
    }
  }
  return false;
}

bool TForm::DispatchDialogMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ACTIVATE: {
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(handle_, focus)) lastFocus_ = focus;
        return false;
      }
      // A control on a hidden page or one disabled meanwhile cannot take
      // the focus back.
      const bool lastUsable = lastFocus_ && IsChild(handle_, lastFocus_) &&
                              IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_);
      HWND target = lastUsable ? lastFocus_ : FirstFocus();
      if (!target) return false;
      ::SetFocus(target);
      return true;
    }
    case WM_NEXTDLGCTL: {
      // A form is no dialog window: it moves the focus itself when the
      // dialog manager or a control asks. lParam set: wParam is the control.
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(handle_, GetFocus(), wParam != 0);
      if (target && IsChild(handle_, target)) FocusControl(target);
      return true;
    }
    case WM_COMMAND: {
      // Esc with no cancel button found by the dialog manager (or passed on
      // by a page): the form's cancel button, else the form closes.
      if (wParam != IDCANCEL || lParam != 0) return false;
      if (HWND cancel = GetDlgItem(handle_, IDCANCEL)) {
        if (IsWindowEnabled(cancel)) {
          SendMessageW(handle_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(cancel));
        }
      } else {
        Close();
      }
      return true;
    }
    default:
      return false;
  }
}

LRESULT TForm::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT routed = 0;
  if (RouteControlMessage(msg, wParam, lParam, background_, routed)) return routed;
  if (dialogKeys_ && DispatchDialogMessage(msg, wParam, lParam)) return 0;
  switch (msg) {
    case WM_NOTIFY: {
      auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      if (hintWindow_ && info->hdr.hwndFrom == hintWindow_ && info->hdr.code == TTN_GETDISPINFOW) {
        info->lpszText = const_cast<wchar_t*>(TipText());
        return 0;
      }
      break;
    }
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
    case DM_GETDEFID:
      // Enter in a dialog-like form clicks the default button.
      if (defaultButton_ && IsWindow(defaultButton_)) {
        return MAKELRESULT(GetDlgCtrlID(defaultButton_), DC_HASDEFID);
      }
      break;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DPICHANGED:
      // The window moved to a monitor of another DPI. A form that is read
      // takes the new DPI where the system suggests; a picture keeps its
      // size and place.
      if (scaleWithDpi_) {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(handle_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ApplyDpi(HIWORD(wParam));
      }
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
    Forms()[hwnd] = form;
  } else {
    form = reinterpret_cast<TForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!form) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    // Destroyed from outside (its owner went first): the object stays,
    // without a window.
    form->Detach();
    form->visible_ = false;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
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
