#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/LocaleData.h"

// Date-time values: days since 1899-12-30 with the time of day as the
// fraction (one second = 1/86400). As with OLE dates, the fraction of a
// negative value counts away from its day: -1.25 is 1899-12-29 06:00.
// Dates run from 0001-01-01 to 9999-12-31 in the Gregorian calendar.

// Throw std::invalid_argument for a date or time that does not exist.
double EncodeDate(int year, int month, int day);
double EncodeTime(int hour, int min, int sec, int msec);  // fraction of a day

// Decoding rounds the value to the millisecond first, so 23:59:59.9999
// is midnight of the next day. A value outside the date range is taken
// as the nearest end of it; NaN as 0.
void DecodeDate(double dt, uint16_t& year, uint16_t& month, uint16_t& day);
void DecodeTime(double dt, uint16_t& hour, uint16_t& min, uint16_t& sec, uint16_t& msec);
int DayOfWeek(double dt);  // 1 = Sunday .. 7 = Saturday
double TimeOf(double dt);  // time of day in [0, 1), without the date
// The day (0 is 1899-12-30) and the whole second of that day, as decoding
// gives them; one second after another for every date from 1899-12-30 on.
int64_t DayNumber(double dt);
int SecondOfDay(double dt);

// Pattern elements (letters in any case):
//   d dd ddd dddd ddddd dddddd  day, short/long day name, short/long date
//   m mm mmm mmmm               month, short/long month name; right after
//                               an h element m and mm are minutes
//   yy yyyy  year   h hh  hour (1-12 if the pattern has an am/pm element)
//   n nn  minute    s ss  second    z zzz  millisecond
//   t tt  short/long time           aaa aaaa  short/long day name
//   am/pm a/p  as written, ampm  the locale's designator
//   /  date separator    :  time separator
//   "..." '...'  literal text; any other character is literal.
std::wstring FormatDateTime(std::wstring_view pattern, double dt, const LocaleData& loc);

std::wstring TimeToStr(double dt, const LocaleData& loc);  // long time format
std::wstring DateToStr(double dt, const LocaleData& loc);  // short date format

// The date-time text of the dialogs: a value below 1 is a time of day,
// a whole number a date, anything else the date, a blank and the time.
std::wstring DateTimeToStr(double dt, const LocaleData& loc);

// A time of day as people type it and as TimeToStr writes it: hour, then
// optional minutes, seconds and milliseconds joined by the locale's
// separators, with the locale's or the English AM/PM designator before
// or after. Blanks around the parts are allowed. nullopt if the text is
// not a time of day.
std::optional<double> StrToTime(std::wstring_view text, const LocaleData& loc);
