#include "events/ClockTick.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "base/DateTime.h"
#include "settings/ChimeRows.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHalfHour = 1800;

// The local second of a date-time, counted from 1899-12-30 00:00:00.
int64_t SecondCount(double dt) { return DayNumber(dt) * kSecondsPerDay + SecondOfDay(dt); }

}  // namespace

std::wstring HintText(double now, const LocaleData& locale, const std::wstring& zoneName) {
  std::wstring text = FormatDateTime(kHintPattern, now, locale);
  if (!zoneName.empty()) text += L"\r\n" + zoneName;
  return text;
}

ClockTick::ClockTick(TickHost& host, SessionControl& session, const ClockSource& clock,
                     const ClockSettings& settings, const LocaleData& locale, TimeFields& fields)
    : host_(host),
      session_(session),
      clock_(clock),
      settings_(settings),
      locale_(locale),
      fields_(fields),
      clockChanges_(clock.Changes()),
      struckUpTo_(SecondCount(clock.Now())) {
  std::fill(std::begin(snoozeDue_), std::end(snoozeDue_), kNotSnoozed);
}

void ClockTick::Timer1Timer() {
  if (host_.Closing()) return;
  // One reading serves the tick, so the hint names the moment drawn. The
  // renderers decode other times into the shared fields, so the decisions
  // of this tick use its own copy.
  const double now = clock_.Now();
  uint16_t hour, min, sec, msec;
  const double timeOfDay = TimeOf(now);
  DecodeTime(timeOfDay, hour, min, sec, msec);
  fields_ = TimeFields{timeOfDay, hour, min, sec, msec};

  if (host_.HintShowing()) host_.SetHint(HintText(now, locale_, clock_.ZoneName()));
  Redraw(now, sec);
  if (StrikeCrossed(SecondCount(now))) RingSnoozed(SecondCount(clock_.UtcNow()));
}

void ClockTick::PassOver() { struckUpTo_ = SecondCount(clock_.Now()); }

void ClockTick::Snooze(int slot) {
  if (slot < 0 || slot >= kAlarmSlots) return;
  snoozeDue_[slot] = SecondCount(clock_.UtcNow()) + int64_t{settings_.Snooze} * 60;
}

// A snooze is due once the clock has reached its moment, so a late tick,
// or one after a jump, still rings it; the earliest rings first.
void ClockTick::RingSnoozed(int64_t now) {
  for (;;) {
    const int64_t* first = std::min_element(std::begin(snoozeDue_), std::end(snoozeDue_));
    if (*first > now) return;
    const int slot = static_cast<int>(first - std::begin(snoozeDue_));
    snoozeDue_[slot] = kNotSnoozed;
    if (!RunSnoozedAlarm(slot, host_, settings_)) return;
  }
}

bool ClockTick::StrikeCrossed(int64_t now) {
  const int64_t from = struckUpTo_;
  if (std::llabs(now - from) > kMaxCatchUpSeconds) {
    struckUpTo_ = now;
    return true;
  }
  // A clock set back by a little strikes nothing twice.
  if (now <= from) return true;
  // Marked first: a tick that runs while a sequence handles messages
  // strikes none of these again.
  struckUpTo_ = now;
  for (int64_t moment = from + 1; moment <= now; ++moment) {
    const int64_t ofDay = moment % kSecondsPerDay;
    if (ofDay % kSecondsPerHalfHour == 0) {
      StrikeChime(static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60));
    }
    for (int slot = 0; slot < kAlarmSlots; ++slot) {
      if (!settings_.AlarmEnable[slot] || SecondOfDay(settings_.AlarmTime[slot]) != ofDay) continue;
      if (!RunAlarmSequence(slot, host_, session_, settings_)) return false;
    }
  }
  return true;
}

void ClockTick::StrikeChime(int hour, int min) {
  for (const ChimeRowSettings& row : kChimeRows) {
    if (!(settings_.*row.chime) || !ChimeFallsAt(row, hour, min)) continue;
    host_.PlayWave(settings_.*row.sound);
    if (!host_.MessageShowing() && settings_.*row.message) host_.OpenMessageWindow();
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
