#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/ClockTime.h"
#include "events/ClockTick.h"
#include "events/Session.h"
#include "events/WindowEffects.h"
#include "support/FixedClock.h"

// Date-time of a time of day, exact to the second.
double EventsTime(int hour, int min, int sec);

// The main window and the session as the time events see them: every call
// is recorded, in order, as a short line of text. Nothing real happens.
class EventsRecorder : public TickHost, public SessionControl {
 public:
  EventsRecorder();
  std::vector<std::wstring> calls;
  bool messageShowing = false;
  bool hintShowing = true;          // the hint is on screen
  int answer = kAnswerOk;           // the answer of every prompt
  std::wstring sessionRefusal;      // what ending the session returns
  std::wstring textWindowError;     // what opening a text window returns
  std::vector<int> textWindowSlots;  // the alarm of each text window opened
  std::function<void()> onStretch;  // what the stretch's redraws change
  int64_t dialDay;                  // the dial's date: the tests' day unless set
  bool closing = false;             // set by CloseMainWindow
  std::function<void()> onMessages;  // what comes while messages are handled
  // What an OK does, for each Confirm in order.
  std::vector<std::function<void()>> confirmations;

  // The calls whose text starts with `prefix`.
  std::vector<std::wstring> Only(const std::wstring& prefix) const;

  int AskOkCancel(const std::wstring& text, const std::wstring& caption) override;
  void CloseMainWindow() override;
  std::wstring EndSession(uint32_t exitWindowsFlags) override;
  void SetTimerEnabled(bool enabled) override;
  bool Closing() const override { return closing; }
  void Confirm(const std::wstring& text, const std::wstring& caption,
               std::function<void()> onOk) override;
  std::wstring OpenTextMessageWindow(int slot) override;
  void ShowError(const std::wstring& text) override;
  void ProcessMessages() override;
  void PlayWave(const std::string& ansiPath) override;
  void Pause(unsigned milliseconds) override;
  void ShakeWindow(int count) override;
  void StretchWindow(int count) override;
  bool MessageShowing() const override;
  void OpenMessageWindow() override;
  bool HintShowing() const override { return hintShowing; }
  void SetHint(const std::wstring& hint) override;
  int64_t DialDay() const override { return dialDay; }
  void FullRebuild() override;
  void HandsRebuild() override;
  void SecondOnly() override;
};

// A main window for the effects: records every position and size it takes.
// The window system keeps its client width at `minClientWidth` or more.
class EventsEffectWindow : public EffectWindow {
 public:
  struct Place {
    int top, left;
  };
  int top = 0, left = 0;
  int clockWidth = 0;
  int clientWidth = 0, clientHeight = 0;
  int minClientWidth = 0;
  std::vector<Place> places;                 // after every move
  std::vector<std::pair<int, int>> shown;    // client size at every FormShow

  int Top() const override { return top; }
  int Left() const override { return left; }
  void SetTop(int value) override;
  void SetLeft(int value) override;
  int ClockWidth() const override { return clockWidth; }
  int ClientWidth() const override { return clientWidth; }
  void SetClientWidth(int width) override;
  void SetClientHeight(int height) override { clientHeight = height; }
  void FormShow() override;
};
