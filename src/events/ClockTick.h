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

// The hint's text for the moment `now`.
std::wstring HintText(double now, const LocaleData& locale);

// Timer1Timer of the main window. All references must outlive the object;
// `fields` are the main window's time fields, which the renderers also use.
class ClockTick {
 public:
  ClockTick(TickHost& host, SessionControl& session, const ClockSource& clock,
            const ClockSettings& settings, const LocaleData& locale, TimeFields& fields);

  // One tick: read the clock once, decode the time of day, strike a chime
  // at second 0, set the hint, redraw (which paints), check the alarms.
  void Timer1Timer();

 private:
  void StrikeChime(uint16_t hour, uint16_t min);
  void Redraw(double now, uint16_t sec);

  TickHost& host_;
  SessionControl& session_;
  const ClockSource& clock_;
  const ClockSettings& settings_;
  const LocaleData& locale_;
  TimeFields& fields_;
  // The clock's change count at the last tick.
  uint64_t clockChanges_;
};
