#pragma once
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>

#include "base/ClockTime.h"
#include "base/DesktopRules.h"
#include "base/LocaleData.h"
#include "base/ScreenPlacement.h"
#include "events/ClockTick.h"
#include "events/MainFormEvents.h"
#include "events/Notices.h"
#include "events/WindowEffects.h"
#include "render/ClockRenderer.h"
#include "render/ModeTarget.h"
#include "render/SmoothTarget.h"
#include "settings/ClockSettings.h"
#include "win/GdiCanvas.h"
#include "win/GdiLayeredWindow.h"
#include "win/GdiTextRaster.h"
#include "win/SystemClock.h"
#include "win/Form.h"
#include "win/Handles.h"
#include "win/PopupMenu.h"
#include "win/Timer.h"

// Callback message of the notification-area icon.
constexpr UINT WM_TRAYNOTIFY = WM_APP + 100;
// Posted for each notice: the main window shows the next one waiting.
constexpr UINT WM_SHOWNOTICE = WM_APP + 101;
// Posted when the window with smooth edges shows: a layered window gets no
// paint message then, and the rules of the paint must still run.
constexpr UINT WM_SMOOTHSHOWN = WM_APP + 110;
constexpr UINT kTrayIconId = 1006;

// The clock itself: a frameless window shaped by a region to what is drawn,
// or, with smooth edges, a layered window whose picture carries its own
// per-pixel transparency. It owns the settings, the layers and regions,
// the popup menu, the one-second timer and the tray icon.
class TMainForm : public TForm {
 public:
  // `session` ends the Windows session for the session commands and the
  // alarms; it must outlive the window.
  explicit TMainForm(SessionControl& session);
  ~TMainForm() override;

  // The full rebuild of the clock; also run directly by the refresh
  // command, the stretch effect and the settings dialog.
  void FormShow(TObject* Sender) override;

  // Menu commands.
  void TrayClick(TObject* Sender);
  void TemaeCheckClick(TObject* Sender);
  void ToukaCheckClick(TObject* Sender);
  void KousinClick(TObject* Sender);
  void NonMoveClick(TObject* Sender);
  void VersionClick(TObject* Sender);
  void ExitClick(TObject* Sender);
  void CustomClick(TObject* Sender);
  // Copies the settings and the clock's size into the open settings dialog.
  void Customform();

  // Renderers and the redraw operations (render/MainFormRender.cpp).
  void DrawDial(TObject* Sender);
  void DrawHands(TObject* Sender);
  void DrawSecond(TObject* Sender);
  void PaintScreen();

  // Time events (events/MainFormEvents.cpp).
  void Timer1Timer(TObject* Sender);
  void ShakeWindow(TObject* Sender, int Count);
  void StretchWindow(TObject* Sender, int Count);
  void LogOffClick(TObject* Sender);
  void RebootClick(TObject* Sender);
  void ExitWindowClick(TObject* Sender);

  bool UpdateTrayIcon(DWORD message);
  // Sets the clock to the zone of the TimeZone key when it changed: a key
  // that names no zone Windows knows gives the computer's own, and stays.
  void ApplyTimeZone();
  void ApplyMoveCursor();
  // The one place that decides the window's extended style and how its
  // picture reaches the screen, from the settings: run at every show (the
  // settings dialog's changes show through it) and by the menu.
  void ApplyDesktopStyle();
  // True while the clock stands aside for a full-screen program.
  bool HiddenForFullScreen() const { return hiddenForFullScreen_; }

  // Settings file (settings/MainFormSettings.cpp).
  void LoadSettings();
  void SaveSettings();

  ::ClockSettings ClockSettings;
  TimeFields Time;
  bool FirstShow = false;
  bool MessageShowing = false;
  // Set when the main window is asked to close: from then on the clock
  // strikes nothing and opens no window.
  bool Closing = false;
  // Boxes that tell or ask without holding up the clock: post one with
  // Notices.Post({text, caption, onOk}); it shows once the message at
  // hand is handled.
  NoticeBoard Notices{[this] { PostMessageW(Handle(), WM_SHOWNOTICE, 0, 0); }};

  // The user's locale and clock, read from Windows.
  LocaleData Locale;
  SystemClock Clock;
  // The three layers, the window canvas and the regions, and the renderers
  // that draw into them: the region mode's over GDI, the smooth mode's
  // over its own surfaces, and the one of the two the clock uses now.
  GdiRenderTarget Layers;
  GdiTextRaster SmoothText;
  GdiLayeredWindow SmoothPicture;
  SmoothTarget Smooth;
  ModeTarget Target;
  ClockRenderer Renderer;
  MainFormEvents Events{*this};
  SessionControl& Session;
  CrtRandom Random;
  ClockTick Tick;

  HICON IconImage() const { return iconImage_.get(); }

  // Components, in the order the window declares them.
  TPopupMenu PopupMenu1;
  TMenuItem Exit{L"Quorvelの終了", [this](TObject* s) { ExitClick(s); }};
  TTimer Timer1{1000, true};
  TMenuItem Version{L"バージョン", [this](TObject* s) { VersionClick(s); }};
  TMenuItem N3{L"-", nullptr};
  TMenuItem ExitWindow{L"Windowsの終了", [this](TObject* s) { ExitWindowClick(s); }};
  TMenuItem Reboot{L"Windowsの再起動", [this](TObject* s) { RebootClick(s); }};
  TMenuItem LogOff{L"Windowsのログオフ", [this](TObject* s) { LogOffClick(s); }};
  TMenuItem N4{L"-", nullptr};
  TMenuItem Custom{L"設定", [this](TObject* s) { CustomClick(s); }};
  TMenuItem NonMove{L"現在位置に固定", [this](TObject* s) { NonMoveClick(s); }};
  TMenuItem Kousin{L"時計更新", [this](TObject* s) { KousinClick(s); }};
  TMenuItem Tray{L"タスクトレイに入れる", [this](TObject* s) { TrayClick(s); }};
  TMenuItem TemaeCheck{L"常に手前に表示", [this](TObject* s) { TemaeCheckClick(s); }};
  TMenuItem ToukaCheck{L"クリックを透過", [this](TObject* s) { ToukaCheckClick(s); }};

 protected:
  void CreateParams(FormParams& params) override;
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void FormCreate(TObject* Sender) override;
  void FormPaint(TObject* Sender) override;
  void FormClose(TObject* Sender, CloseAction& Action) override;
  void FormDestroy(TObject* Sender) override;

 private:
  LRESULT HandleNcHitTest();
  void HandleTrayMessage(LPARAM mouseMessage);
  void ApplyZOrder();
  // Hides the clock while a full-screen program is in front, and shows it
  // again once none is; run every tick.
  void FollowFullScreen();
  // Shows the clock and takes it out of the tray: the tray icon's click and
  // a second start of the clock.
  void ComeForward();
  void ShowNextNotice();
  // Brings a clock that no screen shows back onto the nearest one.
  void KeepOnScreen();
  // The full rebuild of every show.
  void RebuildClock(TObject* Sender);
  // Puts the window into the mode the settings ask for, region or smooth
  // edges, when it is not there yet, and gives it the style of that mode
  // and of click-through; a full rebuild follows.
  void ApplySmoothEdges();
  // Tells the user that the settings file could not be read, and why: a
  // notice, shown once the clock runs, so the box stops no start-up.
  void ReportUnreadableSettings();

  IconHandle iconImage_;
  // The TimeZone key the clock was last set by.
  std::optional<std::string> appliedZone_;
  HCURSOR moveCursor_ = nullptr;
  UINT taskbarCreatedMessage_ = 0;
  UINT comeForwardMessage_ = 0;
  DesktopStyle desktopStyle_;
  bool hiddenForFullScreen_ = false;
  // The settings file was there at start but could not be read: the save
  // must not put the defaults in its place. The system's error code.
  bool settingsFileUnreadable_ = false;
  DWORD settingsReadError_ = 0;
  // The window's place and size as the settings file asked for them, and
  // as the clock came up: a save keeps the file's values that the clock
  // could not use until the user sets others.
  ClockBox askedBox_;
  ClockBox cameUpBox_;
  // Ticks under way (an alarm's messages can run one inside another), and
  // the notices that came meanwhile, shown when the last one ends.
  int tickDepth_ = 0;
  int deferredNotices_ = 0;
};

extern TMainForm* MainForm;
