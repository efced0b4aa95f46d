#include "events/Alarms.h"

namespace {

// Session ending of an alarm. Its prompt is a box of its own that waits
// for the user while the alarm and the clock go on; only an OK, given
// while the clock still runs, closes it and ends the session.
void EndSessionForAlarm(AlarmHost& host, SessionControl& session, const ClockSettings& settings) {
  if (!settings.ExitWindows) return;
  const std::optional<SessionEnding> ending = SessionEndingOf(settings.ExitPattern);
  if (!ending) return;
  if (!settings.ExitMessage) {
    EndSession(*ending, host, session);
    return;
  }
  const SessionEnding chosen = *ending;
  host.Confirm(SessionPrompt(chosen), kSessionPromptCaption, [&host, &session, chosen] {
    if (host.Closing()) return;
    host.CloseMainWindow();
    EndSession(chosen, host, session);
  });
}

// The steps after the timer stopped. False when a close request came. A
// snoozed alarm was snoozed from its message, so it shows one again.
bool RunSteps(int slot, AlarmHost& host, SessionControl* session, const ClockSettings& settings) {
  if (session) EndSessionForAlarm(host, *session, settings);
  if (settings.TextMessage || !session) {
    // A file that cannot be shown is told in a box of its own; the alarm
    // still rings.
    const std::wstring error = host.OpenTextMessageWindow(slot);
    if (!error.empty()) host.ShowError(error);
  }
  host.ProcessMessages();  // paint the windows opened so far
  if (host.Closing()) return false;
  host.PlayWave(settings.WaveFileName[slot]);
  if (session) RunAlarmEffect(settings.AlarmAction, host);
  host.Pause(kAlarmPauseMs);
  return !host.Closing();
}

}  // namespace

void RunAlarmEffect(int alarmAction, AlarmEffects& effects) {
  enum { kShake = 0, kStretch = 1 };
  if (alarmAction == kShake) {
    effects.ShakeWindow(kEffectPasses);
  } else if (alarmAction == kStretch) {
    effects.StretchWindow(kEffectPasses);
  }
}

bool RunAlarmSequence(int slot, AlarmHost& host, SessionControl& session,
                      const ClockSettings& settings) {
  host.SetTimerEnabled(false);
  const bool goOn = RunSteps(slot, host, &session, settings);
  host.SetTimerEnabled(true);
  return goOn;
}

bool RunSnoozedAlarm(int slot, AlarmHost& host, const ClockSettings& settings) {
  host.SetTimerEnabled(false);
  const bool goOn = RunSteps(slot, host, nullptr, settings);
  host.SetTimerEnabled(true);
  return goOn;
}
