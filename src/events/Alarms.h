#pragma once
#include <string>

#include "base/ClockTime.h"
#include "base/LocaleData.h"
#include "events/Session.h"
#include "settings/ClockSettings.h"

// The window effects of the main window; both redraw what they change.
class AlarmEffects {
 public:
  virtual ~AlarmEffects() = default;
  virtual void ShakeWindow(int count) = 0;
  virtual void StretchWindow(int count) = 0;
};

// What the alarm sequence needs from the main window. Every side effect
// goes through here, so tests record the sequence and nothing real happens.
class AlarmHost : public SessionHost, public AlarmEffects {
 public:
  // Timer1 of the main window.
  virtual void SetTimerEnabled(bool enabled) = 0;
  // Creates a text message window, fills its memo from "Message.txt" and
  // shows it. Returns an empty text when the window is shown, otherwise
  // the reason why the file could not be shown (no window is left open).
  virtual std::wstring OpenTextMessageWindow() = 0;
  // Lets the application handle all pending messages.
  virtual void ProcessMessages() = 0;
  // sndPlaySoundA(path, SND_ASYNC); an empty path is passed on as it is.
  virtual void PlayWave(const std::string& ansiPath) = 0;
  virtual void Pause(unsigned milliseconds) = 0;
};

inline constexpr int kEffectPasses = 10;
inline constexpr unsigned kAlarmPauseMs = 1000;
inline constexpr unsigned kCancelPauseMs = 3000;

// The effect of an alarm by its AlarmAction: 0 shakes the clock, 1
// stretches it, each kEffectPasses times; any other value runs none.
void RunAlarmEffect(int alarmAction, AlarmEffects& effects);

// An alarm matches a tick when its time and the tick's time give the same
// long-time text, or when its time plus one second does: ticks are not tied
// to the turn of the second, so one tick can skip the alarm's own second.
bool AlarmMatches(double alarmTime, double nowTime, const LocaleData& locale);

// The last step of every tick: runs the sequence of each armed slot that
// matches, in slot order. `fields.NowTime` is read when a slot's turn comes,
// so a redraw during an earlier slot's effect moves it on. Returns false
// when a sequence ended the tick early (no OK at the session prompt, or an
// unreadable message file); the timer is enabled again in every case.
bool CheckAlarms(AlarmHost& host, SessionControl& session, const ClockSettings& settings,
                 const LocaleData& locale, const TimeFields& fields);

// The sequence of one matching slot (0 to kAlarmSlots - 1). Returns false when it ended
// the tick early.
bool RunAlarmSequence(int slot, AlarmHost& host, SessionControl& session,
                      const ClockSettings& settings);
