#include "app/Main.h"

#include "app/Open.h"
#include "app/Ver.h"
#include "app/Version.h"
#include "settings/Set.h"
#include "win/AnsiText.h"
#include "win/Application.h"
#include "win/Desktop.h"
#include "win/Locale.h"
#include "win/Screens.h"
#include "win/TimeZones.h"

TMainForm* MainForm = nullptr;

namespace {

// How long the first show holds the splash window on screen.
constexpr DWORD kSplashWaitMs = 800;

}  // namespace

TMainForm::TMainForm(SessionControl& session)
    : Locale(ReadUserLocale()),
      Layers([this] { return Handle(); }),
      SmoothPicture([this] { return Handle(); }),
      Smooth(SmoothText, SmoothPicture),
      Target(Layers, Smooth),
      Renderer(ClockSettings, Time, Clock, Locale, Target),
      Session(session),
      Tick(Events, Session, Clock, ClockSettings, Locale, Time) {
  for (TMenuItem* item : {&Tray, &TemaeCheck, &ToukaCheck, &Kousin, &NonMove, &Custom, &N4,
                          &LogOff, &Reboot, &ExitWindow, &N3, &Version, &Exit}) {
    PopupMenu1.Add(item);
  }
  Timer1.SetOnTimer([this](TObject* s) { Timer1Timer(s); });
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateParams(FormParams& params) {
  // A pop-up without caption or border; the default position of a pop-up
  // is the top-left corner of the screen.
  params.style = WS_POPUP | WS_CLIPCHILDREN;
  params.caption = L"MainForm";
  params.left = 0;
  params.top = 0;
  params.clientWidth = 200;
  params.clientHeight = 200;
  params.visible = true;
}

void TMainForm::FormCreate(TObject*) {
  SetPopupMenu(&PopupMenu1);
  iconImage_.reset(static_cast<HICON>(
      LoadImageW(Application->Instance(), L"MAINICON", IMAGE_ICON, 32, 32, 0)));
  // The window carries the program's icon for the splash and version
  // windows, which show it; the form class has none.
  SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(iconImage_.get()));
  taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");
  comeForwardMessage_ = ComeForwardMessage();

  OpenForm = new TOpenForm();
  OpenForm->Create();
  OpenForm->SetVersionText(VersionText);
  OpenForm->Show();
  OpenForm->Update();

  UpdateTrayIcon(NIM_ADD);
  UpdateTrayIcon(NIM_MODIFY);
  LoadSettings();
  // The tick began in the computer's zone: it begins again in the clock's.
  ApplyTimeZone();
  Tick.PassOver();
  KeepOnScreen();
  ApplyMoveCursor();
  FirstShow = true;
  Application->SetHintPause(100);
  SetHintSource([this] { return HintText(Clock.Now(), Locale, Clock.ZoneName()); });
}

void TMainForm::FormShow(TObject* Sender) {
  ApplyTimeZone();
  if (FirstShow) {
    Sleep(kSplashWaitMs);
    OpenForm->Release();
    OpenForm = nullptr;
    ShowWindow(Application->Handle(), SW_HIDE);
    RebuildClock(Sender);
    NonMove.SetChecked(ClockSettings.MoveLocked);
    MessageShowing = false;
    if (settingsFileUnreadable_) ReportUnreadableSettings();
  } else {
    RebuildClock(Sender);
  }
  ApplyZOrder();
  FirstShow = false;
}

void TMainForm::ApplySmoothEdges() {
  const bool smooth = ClockSettings.SmoothEdges;
  if (smooth != Target.Smooth()) {
    // The regions belong to the mode that made them, and a layered window
    // has no region: the old mode's shape goes first.
    Renderer.ReleaseRegions();
    Target.UseSmooth(smooth);
  }
  // The style before the picture: UpdateLayeredWindow needs the window
  // layered, and layered anew if it had a constant alpha.
  ApplyDesktopStyle();
}

void TMainForm::ApplyTimeZone() {
  if (appliedZone_ == ClockSettings.TimeZone) return;
  appliedZone_ = ClockSettings.TimeZone;
  if (std::optional<ZoneOfKey> found = FindSystemZone(AnsiToWide(ClockSettings.TimeZone))) {
    Clock.SetZone(std::move(found->rules), std::move(found->zone.display));
  } else {
    Clock.SetZone(std::nullopt, {});
  }
  UpdateTrayIcon(NIM_MODIFY);
}

void TMainForm::KeepOnScreen() {
  RECT r;
  GetWindowRect(Handle(), &r);
  const ScreenRect placed =
      PlaceOnScreens({r.left, r.top, r.right, r.bottom}, MonitorWorkAreas());
  if (placed.left == r.left && placed.top == r.top) return;
  SetWindowPos(Handle(), nullptr, placed.left, placed.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainForm::ApplyZOrder() {
  TemaeCheck.SetChecked(ClockSettings.Temae);
  HWND insertAfter = ClockSettings.Temae ? HWND_TOPMOST : HWND_BOTTOM;
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  // The application window owns the clock, so the clock follows it. Wine
  // gives owned windows the owner's topmost state but, going behind, takes
  // it from neither, and keeps an owned window just above its owner: so
  // the owner goes behind first, then the clock leaves the topmost band
  // and is placed itself.
  if (!ClockSettings.Temae) SetWindowPos(Application->Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
  SetWindowPos(Application->Handle(), insertAfter, 0, 0, Renderer.ClockWidth, Renderer.ClockHeight,
               SWP_NOMOVE | SWP_NOACTIVATE);
  if (!ClockSettings.Temae) SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
  SetWindowPos(Handle(), insertAfter, 0, 0, 0, 0, flags);
}

void TMainForm::FormPaint(TObject*) {
  PaintScreen();
  if (ClockSettings.TrayMode) {
    Tray.SetChecked(true);
    Hide();
  } else {
    Tray.SetChecked(false);
    // Showing raises the window within its band. A clock kept behind other
    // windows is not raised again by every repaint, or it would never stay
    // behind for longer than a minute.
    if (ClockSettings.Temae || !Visible()) Show();
  }
}

void TMainForm::FormClose(TObject*, CloseAction&) {
  Closing = true;
  SaveSettings();
}

void TMainForm::FormDestroy(TObject*) {
  Layers.FreeBitmaps();
  UpdateTrayIcon(NIM_DELETE);
  Renderer.ReleaseRegions();
}

LRESULT TMainForm::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCHITTEST:
      return HandleNcHitTest();
    case WM_TRAYNOTIFY:
      HandleTrayMessage(lParam);
      break;
    case WM_DISPLAYCHANGE:
      // A monitor went away or the resolution dropped.
      KeepOnScreen();
      break;
    case WM_TIMECHANGE:
      Clock.TimeChanged();
      break;
    case WM_SHOWNOTICE:
      ShowNextNotice();
      return 0;
    case WM_SHOWWINDOW:
      // The window is not visible yet: the paint's rules (hide to the tray,
      // keep in front) run once it is.
      if (wParam && Target.Smooth()) PostMessageW(Handle(), WM_SMOOTHSHOWN, 0, 0);
      break;
    case WM_SMOOTHSHOWN:
      if (IsWindowVisible(Handle())) FormPaint(this);
      return 0;
    case WM_ENDSESSION:
      // Windows ends the process right after this returns, with no close
      // and no code after the message loop: save now or lose the settings.
      if (wParam) SaveSettings();
      return 0;
    default:
      if (msg == comeForwardMessage_ && msg != 0) {
        ComeForward();
        return 0;
      }
      if (msg == taskbarCreatedMessage_ && msg != 0) {
        // The shell restarted and forgot the icon; a clock hidden to the
        // tray could never come back without it.
        UpdateTrayIcon(NIM_ADD);
        UpdateTrayIcon(NIM_MODIFY);
        return 0;
      }
      break;
  }
  return TForm::Dispatch(msg, wParam, lParam);
}

LRESULT TMainForm::HandleNcHitTest() {
  // The region, or with smooth edges the picture's transparency, already
  // limits the window to the drawn clock, so every visible pixel is a drag
  // handle while the left button is down.
  LRESULT result = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? HTCAPTION : HTCLIENT;
  if (ClockSettings.MoveLocked) result = HTCLIENT;
  return result;
}

void TMainForm::HandleTrayMessage(LPARAM mouseMessage) {
  // While the application's modal box is up the clock takes no input, and
  // its icon is part of it.
  if (!IsWindowEnabled(Handle())) return;
  switch (mouseMessage) {
    case WM_LBUTTONUP:
      ComeForward();
      break;
    case WM_RBUTTONUP: {
      POINT pt;
      if (GetCursorPos(&pt)) {
        SetForegroundWindow(Handle());
        PopupMenu1.Popup(pt.x, pt.y, Handle());
      }
      break;
    }
    default:
      break;
  }
}

void TMainForm::ShowNextNotice() {
  if (tickDepth_ > 0) {
    ++deferredNotices_;
    return;
  }
  std::optional<Notice> notice = Notices.Take();
  if (!notice) return;
  // The box's own loop runs the clock's timer meanwhile. A closing clock
  // tells and asks nothing more.
  int answer = 0;
  if (!Closing) {
    answer = Application->MessageBox(notice->text, notice->caption,
                                     notice->onOk ? MB_OKCANCEL : MB_OK | MB_ICONSTOP);
  }
  Notices.Closed(notice->text);
  if (notice->onOk && answer == IDOK) notice->onOk();
}

bool TMainForm::UpdateTrayIcon(DWORD message) {
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = Handle();
  data.uID = kTrayIconId;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = WM_TRAYNOTIFY;
  if (message == NIM_MODIFY) {
    data.hIcon = iconImage_.get();
    // The tip names the zone when the clock shows another one.
    std::wstring tip = VersionText;
    const std::wstring zone = Clock.ZoneName();
    if (!zone.empty()) tip += L"\n" + zone;
    lstrcpynW(data.szTip, tip.c_str(), 64);
  }
  return Shell_NotifyIconW(message, &data) != FALSE;
}

void TMainForm::ApplyMoveCursor() {
  moveCursor_ = LoadCursorW(Application->Instance(), L"MOVE1");
  SetCursor(ClockSettings.MoveLocked ? LoadCursorW(nullptr, IDC_ARROW) : moveCursor_);
}

void TMainForm::TrayClick(TObject*) {
  if (ClockSettings.TrayMode) {
    Tray.SetChecked(false);
    ClockSettings.TrayMode = false;
    Show();
  } else {
    Tray.SetChecked(true);
    ClockSettings.TrayMode = true;
    Hide();
  }
}

void TMainForm::TemaeCheckClick(TObject*) {
  ClockSettings.Temae = !ClockSettings.Temae;
  ApplyZOrder();
}

// The way back from click-through: the clock itself takes no click then,
// but its tray icon always does.
void TMainForm::ToukaCheckClick(TObject*) {
  ClockSettings.ClickThrough = !ClockSettings.ClickThrough;
  ApplyDesktopStyle();
  // An open settings dialog shows the change too.
  if (SetForm) SetForm->Reshow(ControlOf(&ClockSettings::ClickThrough));
}

void TMainForm::ApplyDesktopStyle() {
  ToukaCheck.SetChecked(ClockSettings.ClickThrough);
  const DesktopStyle wanted =
      DesktopStyleFor({.clickThrough = ClockSettings.ClickThrough, .smoothEdges = Target.Smooth()});
  if (wanted == desktopStyle_) return;
  SetDesktopStyle(Handle(), desktopStyle_, wanted);
  desktopStyle_ = wanted;
}

void TMainForm::FollowFullScreen() {
  const bool hide = HidesForFullScreen(ClockSettings.FullScreenHide, ReadForegroundWindow());
  if (hide == hiddenForFullScreen_) return;
  hiddenForFullScreen_ = hide;
  if (hide) {
    ShowWindow(Handle(), SW_HIDE);
  } else if (Visible()) {
    // Back where it was, without taking the focus from the program in front.
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    ApplyZOrder();
  }
}

void TMainForm::ComeForward() {
  hiddenForFullScreen_ = false;
  ClockSettings.TrayMode = false;
  Tray.SetChecked(false);
  if (Visible()) ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  Show();
  SetForegroundWindow(Handle());
}

void TMainForm::KousinClick(TObject* Sender) { FormShow(Sender); }

void TMainForm::NonMoveClick(TObject*) {
  bool locked = !NonMove.Checked();
  NonMove.SetChecked(locked);
  ClockSettings.MoveLocked = locked;
  ApplyMoveCursor();
}

void TMainForm::VersionClick(TObject*) {
  VerForm = new TVerForm();
  VerForm->Create();
  VerForm->Show();
}

void TMainForm::ExitClick(TObject*) { Close(); }

void TMainForm::CustomClick(TObject*) {
  // One dialog at a time: a second one would stop and restart the clock's
  // timer against the first, and both would edit the same settings.
  if (SetForm) {
    SetForm->Show();
    SetForegroundWindow(SetForm->Handle());
    return;
  }
  SetForm = new TSetForm(*this);
  if (!SetForm->Create()) {
    delete SetForm;
    return;
  }
  Customform();
  SetForm->Show();
}

void TMainForm::Customform() {
  if (SetForm) SetForm->Fill();
}
