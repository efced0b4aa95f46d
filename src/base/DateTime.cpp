/*
 * Turns date-time doubles into calendar fields and text, and dates, times and typed times back
 * into doubles. Decoding and formatting go through MomentOf, which limits and rounds the value
 * once, and FieldsOf, which splits the result, so the date and time parts agree about midnight.
 * FormatDateTime reads the program's own pattern language and hands the locale's formats to
 * FormatPicture, which reads Windows pictures by other rules. StrToTime goes the other way, with
 * TimeScanner walking the text. Nothing is kept between calls; the locale data comes in with each
 * call that needs it.
 */
#include "base/DateTime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int64_t kMsPerDay = 86'400'000;
constexpr int64_t kDaysTo1970 = 25569;  // 1899-12-30 to 1970-01-01
constexpr double kFirstDay = -693593;   // 0001-01-01
constexpr double kLastDay = 2958465;    // 9999-12-31
// The fraction of a day at 23:59:59.999, the latest time a day can hold once values are rounded to
// the millisecond.
constexpr double kLastMsOfDay = (kMsPerDay - 1) / double(kMsPerDay);

// Days since 1970-01-01 of a proleptic Gregorian date, and back
// (the era-based conversions by Howard Hinnant).
int64_t DaysFromCivil(int64_t y, int month, int day) {
  // Years are counted from March, so the leap day falls at the end of a year and the month lengths
  // before it follow one formula. January and February belong to the year before.
  y -= month <= 2;
  // Division truncates toward zero, so a negative year is shifted first to get the floor; yoe then
  // stays within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year, 0 for 1 March. For 1 January the month counts as 10, giving (153
  // * 10 + 2) / 5 = 306.
  const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to 1970-01-01.
  // For 1970-01-01, era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365, or late days of the era would land in the next
  // year. For doe 135080: (135080 - 92 + 3 - 0) / 365 = 369.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0, the inverse of the 153-day formula: doy 306 gives 1532 / 153 =
  // 10, which is January.
  const int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the calendar year that follows their March-based one: 369 +
  // 1600 + 1 = 1970.
  year = int(yoe + era * 400 + (month <= 2));
}

bool IsLeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// The month must be 1 to 12, since it indexes the table; EncodeDate checks it before calling.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The day (relative to 1899-12-30) and the millisecond of that day.
struct Moment {
  int64_t day;
  // Counts forward from midnight, 0 to 86399999, also when the day is negative.
  int64_t ms;
};

// The one place where a double becomes whole numbers; what it returns is always a day inside the
// calendar range.
Moment MomentOf(double dt) {
  // Must come before the clamp, which lets NaN through, and rounding NaN to an integer has no
  // defined result.
  if (std::isnan(dt)) dt = 0;
  // The lower limit lies almost a day below kFirstDay because the fraction of a negative value
  // counts away from its day: this is the last millisecond of 0001-01-01. The upper limit stops
  // short of a carry into year 10000.
  dt = std::clamp(dt, kFirstDay - kLastMsOfDay, kLastDay + kLastMsOfDay);
  // Rounding the whole value first lets the time carry into the date.
  const int64_t total = std::llround(dt * kMsPerDay);
  // Quotient and remainder both truncate toward zero, which suits the negative fractions: -1.25 is
  // -108000000 ms, so day -1 and a remainder of -21600000, whose absolute value is 06:00.
  return {total / kMsPerDay, std::abs(total % kMsPerDay)};
}

struct Fields {
  int year, month, day, dayOfWeek;  // dayOfWeek 1 = Sunday
  int hour, min, sec, msec;
};

// The remainder of a negative day is as low as -6, so adding 13 keeps the sum positive. Day 0
// gives 13 % 7 + 1 = 7, day 1 gives 1 (Sunday), day -1 gives 6 (Friday).
int DayOfWeekOf(int64_t day) { return int(((day % 7) + 13) % 7) + 1; }  // day 0 is a Saturday

Fields FieldsOf(double dt) {
  const Moment m = MomentOf(dt);
  Fields f{};
  CivilFromDays(m.day - kDaysTo1970, f.year, f.month, f.day);
  f.dayOfWeek = DayOfWeekOf(m.day);
  f.hour = int(m.ms / 3'600'000);
  f.min = int(m.ms / 60'000 % 60);
  f.sec = int(m.ms / 1000 % 60);
  f.msec = int(m.ms % 1000);
  return f;
}

// Midnight and noon both read 12; 13 reads 1.
int Hour12(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

// Pads with zeros but never cuts: 5 with two digits is "05", 12 with one digit stays "12".
void AppendNumber(std::wstring& out, int value, size_t minDigits) {
  const std::wstring digits = std::to_wstring(value);
  if (digits.size() < minDigits) out.append(minDigits - digits.size(), L'0');
  out += digits;
}

// Elements shared by both pattern languages: 1 or 2 letters give the
// number, 3 the short name, 4 the long name.
void AppendDay(std::wstring& out, size_t count, const Fields& f, const LocaleData& loc) {
  if (count <= 2) {
    AppendNumber(out, f.day, count);
  } else {
    out += (count == 3 ? loc.shortDayNames : loc.longDayNames)[f.dayOfWeek - 1];
  }
}

void AppendMonth(std::wstring& out, size_t count, const Fields& f, const LocaleData& loc) {
  if (count <= 2) {
    AppendNumber(out, f.month, count);
  } else {
    out += (count == 3 ? loc.shortMonthNames : loc.longMonthNames)[f.month - 1];
  }
}

const std::wstring& Designator(const Fields& f, const LocaleData& loc) {
  return f.hour < 12 ? loc.amDesignator : loc.pmDesignator;
}

// Compares exact characters, so a change of case ends the run: "Mm" is two runs. The position must
// lie inside the text; the result is then at least 1, which keeps the callers' loops moving.
size_t RunLength(std::wstring_view text, size_t pos) {
  size_t end = pos;
  while (end < text.size() && text[end] == text[pos]) ++end;
  return end - pos;
}

wchar_t AsciiUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c; }

bool IsAsciiLetter(wchar_t c) {
  const wchar_t u = AsciiUpper(c);
  return u >= L'A' && u <= L'Z';
}

// Folds only A to Z; other characters must match exactly. An empty word matches nothing, so a
// locale without a designator falls through to the English one in TimeScanner. The position must
// not exceed the text's length, or the subtraction wraps.
bool StartsWithNoCase(std::wstring_view text, size_t pos, std::wstring_view word) {
  if (word.empty() || text.size() - pos < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (AsciiUpper(text[pos + i]) != AsciiUpper(word[i])) return false;
  }
  return true;
}

// A Windows date or time picture as GetDateFormat/GetTimeFormat read it:
// case matters (M month, m minute, H 24-hour, h 12-hour).
std::wstring FormatPicture(std::wstring_view picture, const Fields& f, const LocaleData& loc) {
  std::wstring out;
  bool quoted = false;
  for (size_t i = 0; i < picture.size();) {
    const wchar_t c = picture[i];
    if (c == L'\'') {
      // A doubled quote gives one quote character both inside and outside quoted text, and leaves
      // the quoted state as it was.
      if (i + 1 < picture.size() && picture[i + 1] == L'\'') {
        out += L'\'';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
      continue;
    }
    if (quoted) {
      out += c;
      ++i;
      continue;
    }
    const size_t count = RunLength(picture, i);
    switch (c) {
      case L'd':
        AppendDay(out, std::min<size_t>(count, 4), f, loc);
        break;
      case L'M':
        AppendMonth(out, std::min<size_t>(count, 4), f, loc);
        break;
      case L'y':
        // One y drops the leading zero, two keep it: 2005 gives "5" or "05". Three or more give
        // four digits.
        if (count <= 2) {
          AppendNumber(out, f.year % 100, count);
        } else {
          AppendNumber(out, f.year, 4);
        }
        break;
      case L'g':
        break;  // era name: the Gregorian calendar shows none
      case L'h':
        AppendNumber(out, Hour12(f.hour), std::min<size_t>(count, 2));
        break;
      case L'H':
        AppendNumber(out, f.hour, std::min<size_t>(count, 2));
        break;
      case L'm':
        AppendNumber(out, f.min, std::min<size_t>(count, 2));
        break;
      case L's':
        AppendNumber(out, f.sec, std::min<size_t>(count, 2));
        break;
      case L't':
        // A single t takes the designator's first character; an empty designator gives empty text
        // either way.
        out += Designator(f, loc).substr(0, count == 1 ? 1 : std::wstring::npos);
        break;
      default:
        out.append(picture.substr(i, count));
        break;
    }
    i += count;
  }
  return out;
}

// Elements of the pattern language that start with 'a'.
enum class AElement { AmPmAsWritten, APAsWritten, AmPmLocale, LongDayName, ShortDayName, None };

struct AElementMatch {
  AElement element;
  size_t length;
};

// The first entry that matches wins, so "aaaa" has to stand before "aaa", its own beginning. An
// 'a' that starts no element comes back as None with length 1 and is copied as a literal.
AElementMatch AElementAt(std::wstring_view pattern, size_t pos) {
  static constexpr struct {
    std::wstring_view text;
    AElement element;
  } kElements[] = {
      {L"am/pm", AElement::AmPmAsWritten}, {L"a/p", AElement::APAsWritten},
      {L"ampm", AElement::AmPmLocale},     {L"aaaa", AElement::LongDayName},
      {L"aaa", AElement::ShortDayName},
  };
  for (const auto& e : kElements) {
    if (StartsWithNoCase(pattern, pos, e.text)) return {e.element, e.text.size()};
  }
  return {AElement::None, 1};
}

bool IsAmPm(AElement e) {
  return e == AElement::AmPmAsWritten || e == AElement::APAsWritten || e == AElement::AmPmLocale;
}

// Hours run 1 to 12 when an am/pm element appears anywhere outside quotes.
bool HasAmPmElement(std::wstring_view pattern) {
  wchar_t quote = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const wchar_t c = pattern[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == L'"' || c == L'\'') {
      quote = c;
    } else if (AsciiUpper(c) == L'A' && IsAmPm(AElementAt(pattern, i).element)) {
      return true;
    }
  }
  return false;
}

// Reads the pattern from pos, which holds an 'a'; returns the length read.
size_t AppendAElement(std::wstring& out, std::wstring_view pattern, size_t pos, const Fields& f,
                      const LocaleData& loc) {
  const AElementMatch match = AElementAt(pattern, pos);
  const bool pm = f.hour >= 12;
  switch (match.element) {
    case AElement::AmPmAsWritten:
      // Copies the half from the pattern itself, which keeps its case: "AM/pm" gives "AM" in the
      // morning and "pm" from noon on, three characters further.
      out.append(pattern.substr(pos + (pm ? 3 : 0), 2));
      break;
    case AElement::APAsWritten:
      out += pattern[pos + (pm ? 2 : 0)];
      break;
    case AElement::AmPmLocale:
      out += Designator(f, loc);
      break;
    case AElement::LongDayName:
      out += loc.longDayNames[f.dayOfWeek - 1];
      break;
    case AElement::ShortDayName:
      out += loc.shortDayNames[f.dayOfWeek - 1];
      break;
    case AElement::None:
      out += pattern[pos];
      break;
  }
  return match.length;
}

// Reads the parts of a time of day (StrToTime): numbers, separators and
// designators, each after optional blanks.
class TimeScanner {
 public:
  explicit TimeScanner(std::wstring_view text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ == text_.size();
  }

  // On a mismatch only blanks have been passed, so the caller can try another word at the same
  // place.
  bool Take(std::wstring_view word) {
    SkipBlanks();
    if (!StartsWithNoCase(text_, pos_, word)) return false;
    pos_ += word.size();
    return true;
  }

  // Up to maxDigits decimal digits; their count goes to digits.
  std::optional<int> Number(size_t maxDigits, size_t* digits = nullptr) {
    SkipBlanks();
    const size_t start = pos_;
    int value = 0;
    while (pos_ < text_.size() && pos_ - start < maxDigits && text_[pos_] >= L'0' &&
           text_[pos_] <= L'9') {
      value = value * 10 + (text_[pos_++] - L'0');
    }
    // No digit at all is a failure, not zero. Digits beyond maxDigits stay unread for the next
    // step to deal with.
    if (pos_ == start) return std::nullopt;
    if (digits) *digits = pos_ - start;
    return value;
  }

  // 0 for a morning designator, 12 for an afternoon one.
  std::optional<int> Designator(const LocaleData& loc) {
    // The result is the number of hours to add once the hour has been reduced modulo 12.
    if (Take(loc.amDesignator) || Take(L"AM")) return 0;
    if (Take(loc.pmDesignator) || Take(L"PM")) return 12;
    return std::nullopt;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == L' ') ++pos_;
  }

  std::wstring_view text_;
  size_t pos_ = 0;
};

}  // namespace

double EncodeDate(int year, int month, int day) {
  // The order matters: the month is known to be valid by the time DaysInMonth uses it.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    throw std::invalid_argument("no such date: " + std::to_string(year) + "-" +
                                std::to_string(month) + "-" + std::to_string(day));
  }
  return double(DaysFromCivil(year, month, day) + kDaysTo1970);
}

double EncodeTime(int hour, int min, int sec, int msec) {
  if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 ||
      msec > 999) {
    throw std::invalid_argument("no such time: " + std::to_string(hour) + ":" +
                                std::to_string(min) + ":" + std::to_string(sec) + "." +
                                std::to_string(msec));
  }
  // At most 86399999 / 86400000, so adding the result to a whole non-negative day never reaches
  // the next one.
  return double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / kMsPerDay;
}

void DecodeDate(double dt, uint16_t& year, uint16_t& month, uint16_t& day) {
  const Fields f = FieldsOf(dt);
  year = uint16_t(f.year);
  month = uint16_t(f.month);
  day = uint16_t(f.day);
}

void DecodeTime(double dt, uint16_t& hour, uint16_t& min, uint16_t& sec, uint16_t& msec) {
  const Fields f = FieldsOf(dt);
  hour = uint16_t(f.hour);
  min = uint16_t(f.min);
  sec = uint16_t(f.sec);
  msec = uint16_t(f.msec);
}

int DayOfWeek(double dt) { return DayOfWeekOf(MomentOf(dt).day); }

// Works on the raw value without rounding or range limits, so a time just short of midnight stays
// just below 1 where DecodeTime would give 00:00 of the next day.
double TimeOf(double dt) { return std::abs(dt - std::trunc(dt)); }

int64_t DayNumber(double dt) { return MomentOf(dt).day; }

int SecondOfDay(double dt) { return int(MomentOf(dt).ms / 1000); }

std::wstring FormatDateTime(std::wstring_view pattern, double dt, const LocaleData& loc) {
  const Fields f = FieldsOf(dt);
  const bool twelveHour = HasAmPmElement(pattern);
  std::wstring out;
  wchar_t lastLetter = 0;
  for (size_t i = 0; i < pattern.size();) {
    const wchar_t c = pattern[i];
    if (c == L'"' || c == L'\'') {
      // Without a closing quote the literal runs to the end of the pattern, and i then lands past
      // it, which ends the loop.
      const size_t end = std::min(pattern.find(c, i + 1), pattern.size());
      out.append(pattern.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    if (c == L'/' || c == L':') {
      out += c == L'/' ? loc.dateSeparator : loc.timeSeparator;
      ++i;
      continue;
    }
    wchar_t element = AsciiUpper(c);
    if (IsAsciiLetter(c)) {
      // m right after h is the minute, as in "hh:mm".
      if (element == L'M' && lastLetter == L'H') element = L'N';
      lastLetter = element;
    }
    if (element == L'A') {
      i += AppendAElement(out, pattern, i, f, loc);
      continue;
    }
    const size_t count = RunLength(pattern, i);
    switch (element) {
      case L'D':
        if (count <= 4) {
          AppendDay(out, count, f, loc);
        } else {
          // The locale's formats are Windows pictures, where case decides between month and minute
          // and between 12 and 24 hours; an am/pm element in the outer pattern has no effect on
          // them.
          out += FormatPicture(count == 5 ? loc.shortDateFormat : loc.longDateFormat, f, loc);
        }
        break;
      case L'M':
        AppendMonth(out, std::min<size_t>(count, 4), f, loc);
        break;
      case L'Y':
        if (count <= 2) {
          AppendNumber(out, f.year % 100, 2);
        } else {
          AppendNumber(out, f.year, 4);
        }
        break;
      case L'H':
        AppendNumber(out, twelveHour ? Hour12(f.hour) : f.hour, std::min<size_t>(count, 2));
        break;
      case L'N':
        AppendNumber(out, f.min, std::min<size_t>(count, 2));
        break;
      case L'S':
        AppendNumber(out, f.sec, std::min<size_t>(count, 2));
        break;
      case L'Z':
        AppendNumber(out, f.msec, count == 1 ? 1 : 3);
        break;
      case L'T':
        out += FormatPicture(count == 1 ? loc.shortTimeFormat : loc.longTimeFormat, f, loc);
        break;
      default:
        out.append(pattern.substr(i, count));
        break;
    }
    i += count;
  }
  return out;
}

std::wstring TimeToStr(double dt, const LocaleData& loc) {
  return FormatPicture(loc.longTimeFormat, FieldsOf(dt), loc);
}

std::wstring DateToStr(double dt, const LocaleData& loc) {
  return FormatPicture(loc.shortDateFormat, FieldsOf(dt), loc);
}

std::wstring DateTimeToStr(double dt, const LocaleData& loc) {
  if (dt < 1) return TimeToStr(dt, loc);
  if (dt == std::floor(dt)) return DateToStr(dt, loc);
  // Both halves get the full value, so rounding up to midnight also moves the date on.
  return DateToStr(dt, loc) + L' ' + TimeToStr(dt, loc);
}

std::optional<double> StrToTime(std::wstring_view text, const LocaleData& loc) {
  TimeScanner scan(text);
  std::optional<int> base = scan.Designator(loc);
  // Four digits may be read, but the checks at the end refuse anything above 23; "1230" is not
  // taken as 12:30.
  const std::optional<int> hour = scan.Number(4);
  if (!hour) return std::nullopt;
  int min = 0, sec = 0, msec = 0;
  if (scan.Take(loc.timeSeparator)) {
    const std::optional<int> m = scan.Number(4);
    if (!m) return std::nullopt;
    min = *m;
    if (scan.Take(loc.timeSeparator)) {
      const std::optional<int> s = scan.Number(4);
      if (!s) return std::nullopt;
      sec = *s;
      if (scan.Take(loc.decimalSeparator)) {
        // Fractions of a second, to the millisecond.
        size_t digits = 0;
        const std::optional<int> fraction = scan.Number(3, &digits);
        if (!fraction) return std::nullopt;
        // Scales by the digits typed: ".5" is 500 ms, ".05" is 50 ms. A fourth digit stays unread
        // and makes the AtEnd check fail.
        msec = *fraction * (digits == 1 ? 100 : digits == 2 ? 10 : 1);
      }
    }
  }
  // Looks behind the time only if nothing stood in front; a second designator is left over and
  // refuses the text.
  if (!base) base = scan.Designator(loc);
  int h = *hour;
  if (base) {
    if (h < 1 || h > 12) return std::nullopt;
    // 12 AM becomes 0 and 12 PM 12, while 3 PM becomes 15. Hours 0 and 13 with a designator were
    // refused above.
    h = h % 12 + *base;
  }
  // Covers every limit EncodeTime checks that the scanner has not already ensured, so bad input
  // gives nullopt and no exception.
  if (!scan.AtEnd() || h > 23 || min > 59 || sec > 59) return std::nullopt;
  return EncodeTime(h, min, sec, msec);
}
