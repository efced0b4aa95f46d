#pragma once
#include <string>

#include "base/Color.h"

// The number of alarms the clock holds: the settings file has a key set for
// each, the dial a marker for each armed one, and every tick checks each.
inline constexpr int kAlarmSlots = 5;

// The clock's words, Japanese in Latin letters, as fields, keys and controls
// use them: Zikan time (the hour numerals), Byou second, Tansin short (hour)
// hand, Cyousin long (minute) hand, Kage shadow, Rinkaku outline (the ring
// of dots), Zihou time signal (chime), Temae in front.
//
// Every persisted setting of the clock. Texts are bytes in the ANSI code
// page (Shift-JIS on a Japanese system), exactly as the settings file holds
// them. Before loading every field is zero, false or empty.
struct ClockSettings {
  Color Color1 = 0;  // minute hand
  Color Color2 = 0;  // hour hand
  Color Color3 = 0;  // second marker
  Color Color4 = 0;  // small dots
  Color Color5 = 0;  // large dots
  Color KageColor = 0;
  bool Temae = false;
  bool BackColorEnabled = false;
  Color BackColor = 0;
  std::string TimeFontName;
  Color TimeFontColor = 0;
  int TimeFontSize = 0;
  std::string DateFontName;
  Color DateFontColor = 0;
  int DateFontSize = 0;
  float SmallLength = 0;
  float SmallWidth = 0;
  float LargeLength = 0;
  float LargeWidth = 0;
  int LargeBackLength = 0;
  int SmallBackLength = 0;
  float ByouSize = 0;
  bool ExitWindows = false;
  int ExitPattern = 0;
  bool ExitMessage = false;
  bool DateVisible = false;
  int AlarmAction = 0;
  bool MoveLocked = false;
  bool SmallVisible = false;
  bool LargeVisible = false;
  bool ByouVisible = false;
  bool RinkakuVisible = false;
  bool ZikanVisible = false;
  bool DateClear = false;
  bool AlarmEnable[kAlarmSlots] = {};
  double AlarmTime[kAlarmSlots] = {};
  std::string WaveFileName[kAlarmSlots];
  bool Zihou012 = false;
  bool Zihou012Msg = false;
  bool Zihou01 = false;
  bool Zihou01Msg = false;
  bool Zihou30 = false;
  bool Zihou30Msg = false;
  std::string ZihouWave1;
  std::string ZihouWave2;
  std::string ZihouWave3;
  bool TrayMode = false;
  bool TextMessage = false;
  Color MessageColor = 0;
  // Section [Desktop].
  bool ClickThrough = false;
  bool FullScreenHide = false;
  // [Desktop]: the clock drawn with anti-aliased edges in a layered window
  // instead of being cut by a window region.
  bool SmoothEdges = false;
  // A Windows time-zone key name; empty: the computer's own zone.
  std::string TimeZone;
  // Minutes until a snoozed alarm comes again; 0: no snooze.
  int Snooze = 0;
};
