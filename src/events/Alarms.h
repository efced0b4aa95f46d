#pragma once
#include <functional>
#include <string>

#include "base/ClockTime.h"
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
  // True once the main window was asked to close: from then on nothing is
  // struck and no window opens.
  virtual bool Closing() const = 0;
  // Asks OK or Cancel in a box that does not hold up the tick: it shows
  // once the tick is over, the clock runs on under it, and `onOk` runs if
  // the answer is OK. While a box of the same text is up or waiting, no
  // second one is asked.
  virtual void Confirm(const std::wstring& text, const std::wstring& caption,
                       std::function<void()> onOk) = 0;
  // Creates the text message window of the alarm `slot`, fills its memo
  // from "Message.txt" and shows it; with a snooze set it offers
  // "スヌーズ", which snoozes that alarm. Returns an empty text when the
  // window is shown, otherwise the reason why the file could not be shown
  // (no window is left open).
  virtual std::wstring OpenTextMessageWindow(int slot) = 0;
  // Lets the application handle all pending messages.
  virtual void ProcessMessages() = 0;
  // sndPlaySoundA(path, SND_ASYNC); an empty path is passed on as it is.
  virtual void PlayWave(const std::string& ansiPath) = 0;
  // Waits, handling messages meanwhile; a close request ends it at once.
  virtual void Pause(unsigned milliseconds) = 0;
};

inline constexpr int kEffectPasses = 10;
inline constexpr unsigned kAlarmPauseMs = 1000;

// The effect of an alarm by its AlarmAction: 0 shakes the clock, 1
// stretches it, each kEffectPasses times; any other value runs none.
void RunAlarmEffect(int alarmAction, AlarmEffects& effects);

// The sequence of one alarm slot (0 to kAlarmSlots - 1) whose moment came.
// Returns false when the main window was asked to close meanwhile: the
// tick then strikes nothing more.
bool RunAlarmSequence(int slot, AlarmHost& host, SessionControl& session,
                      const ClockSettings& settings);

// A snoozed alarm coming again: its message and its sound, without its
// window effect or session ending, which the first ring did. False as above.
bool RunSnoozedAlarm(int slot, AlarmHost& host, const ClockSettings& settings);
