#include "events/ClockTick.h"

#include "base/DateTime.h"

namespace {

constexpr int kAnyHour = -1;

// The chimes, tried in this order at second 0; the first that holds is
// struck, so at 0:00 and 12:00 the 0/12 o'clock chime replaces the hourly one.
struct ChimeRule {
  bool ClockSettings::*enabled;
  int hourA;  // the rule holds at these hours, or at any with kAnyHour
  int hourB;
  int minute;
  std::string ClockSettings::*wave;
  bool ClockSettings::*message;
};

constexpr ChimeRule kChimeRules[] = {
    {&ClockSettings::Zihou012, 0, 12, 0, &ClockSettings::ZihouWave1, &ClockSettings::Zihou012Msg},
    {&ClockSettings::Zihou01, kAnyHour, kAnyHour, 0, &ClockSettings::ZihouWave2,
     &ClockSettings::Zihou01Msg},
    {&ClockSettings::Zihou30, kAnyHour, kAnyHour, 30, &ClockSettings::ZihouWave3,
     &ClockSettings::Zihou30Msg},
};

bool Holds(const ChimeRule& rule, const ClockSettings& settings, int hour, int min) {
  const bool hourFits = rule.hourA == kAnyHour || hour == rule.hourA || hour == rule.hourB;
  return settings.*rule.enabled && hourFits && min == rule.minute;
}

}  // namespace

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
      fields_(fields),
      clockChanges_(clock.Changes()) {}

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
  Redraw(now, sec);
  CheckAlarms(host_, session_, settings_, locale_, fields_);
}

void ClockTick::StrikeChime(uint16_t hour, uint16_t min) {
  for (const ChimeRule& rule : kChimeRules) {
    if (!Holds(rule, settings_, hour, min)) continue;
    host_.PlayWave(settings_.*rule.wave);
    if (!host_.MessageShowing() && settings_.*rule.message) host_.OpenMessageWindow();
    return;
  }
}

void ClockTick::Redraw(double now, uint16_t sec) {
  // The dial shows the date: it is drawn again when the day is another
  // than the one it shows, and after the clock was set or its zone
  // changed. The hands show the minute, drawn again as it begins.
  const uint64_t changes = clock_.Changes();
  if (DayNumber(now) != host_.DialDay() || changes != clockChanges_) {
    clockChanges_ = changes;
    host_.FullRebuild();
  } else if (sec == 0) {
    host_.HandsRebuild();
  } else {
    host_.SecondOnly();
  }
}
