#include "events/ClockTick.h"

#include "base/DateTime.h"
#include "settings/ChimeRows.h"


std::wstring HintText(double now, const LocaleData& locale) {
  return FormatDateTime(kHintPattern, now, locale);
}

ClockTick::ClockTick(TickHost& host, SessionControl& session, const ClockSource& clock,
                     const ClockSettings& settings, const LocaleData& locale, TimeFields& fields)
    : host_(host),
      session_(session),
      clock_(clock),
      settings_(settings),
      locale_(locale),
      fields_(fields) {}

void ClockTick::Timer1Timer() {
  // One reading serves the tick, so the hint names the moment drawn. The
  // renderers decode other times into the shared fields, so the decisions
  // of this tick use its own copy.
  const double now = clock_.Now();
  uint16_t hour, min, sec, msec;
  const double timeOfDay = TimeOf(now);
  DecodeTime(timeOfDay, hour, min, sec, msec);
  fields_ = TimeFields{timeOfDay, hour, min, sec, msec};

  if (sec == 0) StrikeChime(hour, min);
  if (host_.HintShowing()) host_.SetHint(HintText(now, locale_));
  Redraw(hour, sec);
  CheckAlarms(host_, session_, settings_, locale_, fields_);
}

void ClockTick::StrikeChime(uint16_t hour, uint16_t min) {
  for (const ChimeRowSettings& row : kChimeRows) {
    if (!(settings_.*row.chime) || !ChimeFallsAt(row, hour, min)) continue;
    host_.PlayWave(settings_.*row.sound);
    if (!host_.MessageShowing() && settings_.*row.message) host_.OpenMessageWindow();
    return;
  }
}

void ClockTick::Redraw(uint16_t hour, uint16_t sec) {
  // The dial shows the date, so it is redrawn through the whole first hour.
  if (hour == 0) {
    host_.FullRebuild();
  } else if (sec == 0) {
    host_.HandsRebuild();
  } else {
    host_.SecondOnly();
  }
}
