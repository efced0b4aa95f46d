#pragma once
#include "base/ClockTime.h"
#include "base/IniDocument.h"
#include "base/LocaleData.h"
#include "base/AnsiCodec.h"
#include "settings/ClockSettings.h"
#include "settings/SettingsDescription.h"

// What turning settings into text and back depends on: the locale's time
// format and decimal separator, the clock that gives the alarm times'
// default, and the file's code page.
struct SettingsContext {
  const LocaleData& locale;
  const ClockSource& clock;
  const AnsiCodec& ansi;
};

// The record of a clock without a settings file: every key's default, the
// alarm times at midnight (reading gives them the time of day instead; no
// alarm is armed either way).
ClockSettings DefaultClockSettings();

// Fills the record and the placement from the file. A missing key, or a
// value that does not parse, gives the key's default; the placement's
// defaults are the values it holds when called, each AlarmTimeN's the time
// of day just before that key is read. An alarm whose time is missing or
// does not parse is not armed.
void ReadClockSettings(const IniDocument& ini, ClockSettings& settings, WindowPlacement& placement,
                       const SettingsContext& context);

// Writes every key that reading reads, in the file's order; a key of the
// [Desktop] section only when it is not at its default.
void WriteClockSettings(IniDocument& ini, const ClockSettings& settings,
                        const WindowPlacement& placement, const SettingsContext& context);
