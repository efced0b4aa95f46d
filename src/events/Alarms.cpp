#include "events/Alarms.h"

#include "base/DateTime.h"

namespace {

constexpr double kOneSecond = 1.0 / 86400.0;

// Session ending of an alarm. False when the prompt was not answered with
// OK: the clock then stands still for a while, so the same alarm cannot
// fire again.
bool EndSessionForAlarm(AlarmHost& host, SessionControl& session,
                        const ClockSettings& settings) {
  if (!settings.ExitWindows) return true;
  const std::optional<SessionEnding> ending = SessionEndingOf(settings.ExitPattern);
  if (!ending) return true;
  if (settings.ExitMessage) {
    if (!ConfirmSessionEnding(*ending, host)) {
      host.Pause(kCancelPauseMs);
      host.SetTimerEnabled(true);
      return false;
    }
    host.CloseMainWindow();
  }
  EndSession(*ending, host, session);
  return true;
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

bool AlarmMatches(double alarmTime, double nowTime, const LocaleData& locale) {
  const std::wstring now = TimeToStr(nowTime, locale);
  return TimeToStr(alarmTime, locale) == now ||
         TimeToStr(alarmTime + kOneSecond, locale) == now;
}

bool RunAlarmSequence(int slot, AlarmHost& host, SessionControl& session,
                      const ClockSettings& settings) {
  host.SetTimerEnabled(false);
  if (!EndSessionForAlarm(host, session, settings)) return false;
  if (settings.TextMessage) {
    const std::wstring error = host.OpenTextMessageWindow();
    if (!error.empty()) {
      // The clock must keep running: report, restart the timer, end the tick.
      host.ShowError(error);
      host.SetTimerEnabled(true);
      return false;
    }
  }
  host.ProcessMessages();  // paint the windows opened so far
  host.PlayWave(settings.WaveFileName[slot]);
  RunAlarmEffect(settings.AlarmAction, host);
  host.Pause(kAlarmPauseMs);
  host.SetTimerEnabled(true);
  return true;
}

bool CheckAlarms(AlarmHost& host, SessionControl& session, const ClockSettings& settings,
                 const LocaleData& locale, const TimeFields& fields) {
  for (int slot = 0; slot < kAlarmSlots; ++slot) {
    if (!settings.AlarmEnable[slot]) continue;
    if (!AlarmMatches(settings.AlarmTime[slot], fields.NowTime, locale)) continue;
    if (!RunAlarmSequence(slot, host, session, settings)) return false;
  }
  return true;
}
