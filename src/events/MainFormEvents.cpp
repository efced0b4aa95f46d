#include "events/MainFormEvents.h"

#include <algorithm>

#include <windows.h>
#include <mmsystem.h>

#include "app/Main.h"
#include "events/Message.h"
#include "events/Textmessage.h"
#include "win/Application.h"

bool MainFormEvents::MessageShowing() const { return form_.MessageShowing; }

void MainFormEvents::OpenMessageWindow() {
  // A chime's flashing window would come up over the full-screen program
  // that the clock stepped aside for; its sound is enough then.
  if (form_.HiddenForFullScreen()) return;
  MessageForm = new TMessageForm(form_.MessageShowing, form_.Clock);
  MessageForm->Create();
  MessageForm->Show();
}

bool MainFormEvents::HintShowing() const { return form_.HintShowing(); }
void MainFormEvents::SetHint(const std::wstring& hint) { form_.SetHint(hint); }
int64_t MainFormEvents::DialDay() const { return form_.Renderer.DialDay; }
void MainFormEvents::FullRebuild() { form_.Renderer.FullRebuild(); }
void MainFormEvents::HandsRebuild() { form_.Renderer.HandsRebuild(); }
void MainFormEvents::SecondOnly() { form_.Renderer.SecondOnly(); }

void MainFormEvents::SetTimerEnabled(bool enabled) { form_.Timer1.SetEnabled(enabled); }

bool MainFormEvents::Closing() const { return form_.Closing; }

void MainFormEvents::Confirm(const std::wstring& text, const std::wstring& caption,
                             std::function<void()> onOk) {
  form_.Notices.Post({text, caption, std::move(onOk)});
}

std::wstring MainFormEvents::OpenTextMessageWindow(int slot) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::function<void()> onSnooze;
  if (form_.ClockSettings.Snooze > 0) onSnooze = [this, slot] { form_.Tick.Snooze(slot); };
  return ::OpenTextMessageWindow(exe, std::move(onSnooze));
}

void MainFormEvents::ShowError(const std::wstring& text) {
  // A closing program shows no posted box any more: this one shows now.
  if (form_.Closing) {
    Application->ShowError(text);
    return;
  }
  form_.Notices.Post({text, Application->Title(), nullptr});
}

void MainFormEvents::ProcessMessages() { Application->ProcessMessages(); }

void MainFormEvents::PlayWave(const std::string& ansiPath) {
  sndPlaySoundA(ansiPath.c_str(), SND_ASYNC);
}

void MainFormEvents::Pause(unsigned milliseconds) {
  // The windows of the alarm paint and a close request is seen within a
  // few milliseconds; the timer is off, so no tick comes in between. Short
  // sleeps between looks at the queue, not a timed wait for it: Wine
  // under a faked clock lets such a wait run on past its time.
  constexpr ULONGLONG kLookMs = 20;
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    Application->ProcessMessages();
    if (form_.Closing || Application->Terminated()) return;
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    Sleep(static_cast<DWORD>(std::min(end - now, kLookMs)));
  }
}

void MainFormEvents::ShakeWindow(int count) { form_.ShakeWindow(nullptr, count); }
void MainFormEvents::StretchWindow(int count) { form_.StretchWindow(nullptr, count); }

int MainFormEvents::AskOkCancel(const std::wstring& text, const std::wstring& caption) {
  return Application->MessageBox(text, caption, MB_OKCANCEL);
}

void MainFormEvents::CloseMainWindow() { form_.Close(); }

int MainFormEvents::Top() const { return form_.Top(); }
int MainFormEvents::Left() const { return form_.Left(); }
void MainFormEvents::SetTop(int top) { form_.SetTop(top); }
void MainFormEvents::SetLeft(int left) { form_.SetLeft(left); }
int MainFormEvents::ClockWidth() const { return form_.Renderer.ClockWidth; }
int MainFormEvents::ClientWidth() const { return form_.ClientWidth(); }
void MainFormEvents::SetClientWidth(int width) { form_.SetClientWidth(width); }
void MainFormEvents::SetClientHeight(int height) { form_.SetClientHeight(height); }
void MainFormEvents::FormShow() { form_.FormShow(nullptr); }

// The main window's own time-event members.

void TMainForm::Timer1Timer(TObject*) {
  // An alarm handles messages while it runs; a box shown from there would
  // stop the clock with it. The notices that come meanwhile wait for the
  // end of the tick.
  ++tickDepth_;
  FollowFullScreen();
  Tick.Timer1Timer();
  --tickDepth_;
  if (tickDepth_ > 0) return;
  for (; deferredNotices_ > 0; --deferredNotices_) PostMessageW(Handle(), WM_SHOWNOTICE, 0, 0);
}

void TMainForm::ShakeWindow(TObject*, int Count) { ::ShakeWindow(Events, Random, Count); }

void TMainForm::StretchWindow(TObject*, int Count) { ::StretchWindow(Events, Random, Count); }

void TMainForm::LogOffClick(TObject*) { RunSessionCommand(SessionEnding::LogOff, Events, Session); }

void TMainForm::RebootClick(TObject*) { RunSessionCommand(SessionEnding::Reboot, Events, Session); }

void TMainForm::ExitWindowClick(TObject*) {
  RunSessionCommand(SessionEnding::Shutdown, Events, Session);
}
