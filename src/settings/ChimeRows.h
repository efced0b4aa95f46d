#pragma once
#include <string>

#include "settings/ClockSettings.h"

// The three chimes, in the order the tick tries them at second 0 and the
// order of the rows of the chime page. The first that holds is struck, so
// at 0:00 and 12:00 the 0/12 o'clock chime replaces the hourly one.
enum class ChimeRow { Zihou012, Zihou01, Zihou30 };

inline constexpr int kAnyHour = -1;

struct ChimeRowSettings {
  ChimeRow key;
  bool ClockSettings::*chime;    // the chime is struck
  bool ClockSettings::*message;  // with the flashing message window
  std::string ClockSettings::*sound;
  int hourA;  // the chime holds at these hours, or at any with kAnyHour
  int hourB;
  int minute;
};

inline constexpr ChimeRowSettings kChimeRows[] = {
    {ChimeRow::Zihou012, &ClockSettings::Zihou012, &ClockSettings::Zihou012Msg,
     &ClockSettings::ZihouWave1, 0, 12, 0},
    {ChimeRow::Zihou01, &ClockSettings::Zihou01, &ClockSettings::Zihou01Msg,
     &ClockSettings::ZihouWave2, kAnyHour, kAnyHour, 0},
    {ChimeRow::Zihou30, &ClockSettings::Zihou30, &ClockSettings::Zihou30Msg,
     &ClockSettings::ZihouWave3, kAnyHour, kAnyHour, 30},
};

inline const ChimeRowSettings& ChimeRowOf(ChimeRow row) {
  return kChimeRows[static_cast<int>(row)];
}

// Whether a row's chime falls on this hour and minute, switched on or not.
inline bool ChimeFallsAt(const ChimeRowSettings& row, int hour, int min) {
  const bool hourFits = row.hourA == kAnyHour || hour == row.hourA || hour == row.hourB;
  return hourFits && min == row.minute;
}
