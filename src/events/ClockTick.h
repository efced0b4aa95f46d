#pragma once
#include <cstdint>
#include <string>

#include "base/ClockTime.h"
#include "base/LocaleData.h"
#include "events/Alarms.h"
#include "settings/ClockSettings.h"

// What the one-second tick needs from the main window, beyond the alarm
// sequence.
class TickHost : public AlarmHost {
 public:
  // True while a message window exists.
  virtual bool MessageShowing() const = 0;
  // Creates the flashing message window, stores it in MessageForm and shows
  // it; its creation sets MessageShowing.
  virtual void OpenMessageWindow() = 0;
  // True while the hint is on screen; a hidden hint asks for its text as it
  // shows, so the tick gives it the time only while it is seen.
  virtual bool HintShowing() const = 0;
  virtual void SetHint(const std::wstring& hint) = 0;
  // The day whose date the dial shows (DayNumber).
  virtual int64_t DialDay() const = 0;
  // The three redraws; the first two also renew and apply the window
  // region. Each ends with the one copy of ScreenBitmap to the main window
  // of a tick: the whole of it after a rebuild, the part around the old and
  // the new second marker after second only.
  virtual void FullRebuild() = 0;
  virtual void HandsRebuild() = 0;
  virtual void SecondOnly() = 0;
};

inline constexpr wchar_t kHintPattern[] = L"dddddd aaaa hh:mm:ss";

// The hint's text for the moment `now`, with the name of its zone after it
// when the clock shows another zone than the computer's.
std::wstring HintText(double now, const LocaleData& locale, const std::wstring& zoneName = {});

// A jump of the clock by more than this, either way, strikes nothing that
// it skipped: the user set the clock, or the machine woke from sleep, and
// a laptop that wakes must not ring a day's alarms.
inline constexpr int64_t kMaxCatchUpSeconds = 180;

// Timer1Timer of the main window. All references must outlive the object;
// `fields` are the main window's time fields, which the renderers also use.
class ClockTick {
 public:
  // The program starts now: a chime or an alarm whose moment comes after
  // this one is struck at the tick that first reaches it.
  ClockTick(TickHost& host, SessionControl& session, const ClockSource& clock,
            const ClockSettings& settings, const LocaleData& locale, TimeFields& fields);

  // One tick: read the clock once, decode the time of day, set the hint,
  // redraw (which paints), then strike every chime and alarm whose moment
  // was crossed since the last tick, each once, in time order (a chime
  // before the alarms of its second, the alarms in slot order).
  void Timer1Timer();

  // Every moment up to now is passed over unstruck. The settings dialog
  // holds the clock still while it is open, and what fell due then must
  // not ring all at once when it closes, under settings it may have changed.
  void PassOver();

  // The alarm of `slot` comes again when the snooze's minutes from now
  // have passed, counted in UTC so that a daylight-saving change in
  // between moves nothing; a second snooze of it puts the first off.
  // Snoozes live as long as this object, never in the settings.
  void Snooze(int slot);

 private:
  void StrikeChime(int hour, int min);
  // False when the main window was asked to close meanwhile.
  bool StrikeCrossed(int64_t now);
  void RingSnoozed(int64_t now);
  void Redraw(double now, uint16_t sec);

  TickHost& host_;
  SessionControl& session_;
  const ClockSource& clock_;
  const ClockSettings& settings_;
  const LocaleData& locale_;
  TimeFields& fields_;
  // The clock's change count at the last tick.
  uint64_t clockChanges_;
  // Every moment up to this second (local, counted from 1899-12-30) has
  // been struck or passed over.
  int64_t struckUpTo_;
  // The UTC second each alarm's snooze is due; kNotSnoozed when none is.
  static constexpr int64_t kNotSnoozed = INT64_MAX;
  int64_t snoozeDue_[kAlarmSlots];
};
