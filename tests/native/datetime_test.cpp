/*
 * Checks the double that holds a date and time: whole days counted from 1899-12-30, with the time
 * of day as the fraction. Small helpers pack plain structs into such a value and unpack it again,
 * so the tables can state dates and times field by field. The tests go from encoding and decoding
 * to text written from patterns and locale formats, then to reading times back from text. The last
 * one closes the circle by sending each second of a day through the writer and the reader in two
 * locales.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The fields are int, wider than the uint16_t the decoders fill, so a table can also hold values
// no decoder returns, such as the hour -1 in a Time.
struct Date {
  int year, month, day;
};

struct Time {
  int hour, min, sec, msec;
};

// A plain sum is right only from 1899-12-30 on, or at midnight. For 1899-12-29 6:00 it would give
// -1 + 0.25 = -0.75, which reads as 18:00 on 1899-12-30; the right value is -1.25.
double At(Date d, Time t) {
  return EncodeDate(d.year, d.month, d.day) + EncodeTime(t.hour, t.min, t.sec, t.msec);
}

Date DateOf(double dt) {
  uint16_t y, m, d;
  DecodeDate(dt, y, m, d);
  return {y, m, d};
}

Time TimeOfDay(double dt) {
  uint16_t h, m, s, ms;
  DecodeTime(dt, h, m, s, ms);
  return {h, m, s, ms};
}

// A failure is reported at a line in this helper, not at the caller's, so each message carries the
// value to tell which case it was.
void ExpectDate(Date want, double dt) {
  const Date got = DateOf(dt);
  EXPECT_EQ(want.year, got.year) << "value " << dt;
  EXPECT_EQ(want.month, got.month) << "value " << dt;
  EXPECT_EQ(want.day, got.day) << "value " << dt;
}

void ExpectTime(Time want, double dt) {
  const Time got = TimeOfDay(dt);
  EXPECT_EQ(want.hour, got.hour) << "value " << dt;
  EXPECT_EQ(want.min, got.min) << "value " << dt;
  EXPECT_EQ(want.sec, got.sec) << "value " << dt;
  EXPECT_EQ(want.msec, got.msec) << "value " << dt;
}

// One millisecond as a fraction of a day.
constexpr double kMs = 1.0 / 86'400'000;

// A Tuesday morning and a Wednesday evening, every field distinct.
const double kMorning = At({2026, 12, 15}, {7, 5, 9, 45});
// The morning has one-digit time fields and the evening a one-digit day and month, so between them
// they show whether a zero is padded. The evening hour is above 12 to tell 24-hour from 12-hour
// output.
const double kEvening = At({2026, 3, 4}, {19, 8, 7, 6});

// ---- Values ----

TEST(DateValue, EncodesDecodesAndNamesTheWeekday) {
  struct Case {
    Date date;
    double value;
    int dayOfWeek;
  };
  // Weekdays run from 1 for Sunday to 7 for Saturday. The value 61 for 1900-03-01 pins February
  // 1900 at 28 days: January 1 is 2, February 1 is 33, February 28 is 60.
  const Case cases[] = {
      {{1899, 12, 30}, 0, 7},     {{1899, 12, 31}, 1, 1},   {{1900, 1, 1}, 2, 2},
      {{1900, 3, 1}, 61, 5},      {{1970, 1, 1}, 25569, 5}, {{2000, 2, 29}, 36585, 3},
      {{2026, 12, 15}, 46371, 3}, {{1, 1, 1}, -693593, 2},  {{9999, 12, 31}, 2958465, 6},
      {{1899, 12, 29}, -1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.value, EncodeDate(c.date.year, c.date.month, c.date.day));
    ExpectDate(c.date, c.value);
    // Below zero the time is subtracted: -1.75 is still day -1, while -1 + 0.75 = -0.25 would fall
    // on day 0.
    ExpectDate(c.date, c.value + (c.value < 0 ? -0.75 : 0.75));  // the time does not move the day
    EXPECT_EQ(c.dayOfWeek, DayOfWeek(c.value));
    EXPECT_EQ(c.dayOfWeek, DayOfWeek(c.value + (c.value < 0 ? -0.75 : 0.75)));
  }
}

TEST(DateValue, RejectsDatesThatDoNotExist) {
  // Years run from 1 to 9999, and 1900 has no February 29 because a century is a leap year only
  // when 400 divides it.
  const Date bad[] = {{2026, 2, 29}, {1900, 2, 29}, {2026, 4, 31}, {2026, 13, 1}, {2026, 0, 1},
                      {2026, 1, 0},  {0, 1, 1},     {10000, 1, 1}, {2026, 1, 32}};
  for (const Date& d : bad) {
    EXPECT_THROW(EncodeDate(d.year, d.month, d.day), std::invalid_argument)
        << d.year << "-" << d.month << "-" << d.day;
  }
}

TEST(TimeValue, RoundTripsEveryFieldToTheMillisecond) {
  const Time times[] = {{0, 0, 0, 0},  {0, 0, 0, 1},    {7, 5, 9, 45},
                        {12, 0, 0, 0}, {23, 59, 59, 0}, {23, 59, 59, 999}};
  for (const Time& t : times) {
    const double time = EncodeTime(t.hour, t.min, t.sec, t.msec);
    EXPECT_GE(time, 0.0);
    EXPECT_LT(time, 1.0);
    ExpectTime(t, time);
    // Next to 46371 a double has steps of about 0.6 microseconds, so the fraction comes back
    // slightly off. Decoding has to round to the millisecond; cutting off could turn 45 ms into
    // 44.
    ExpectTime(t, 46371 + time);
    ExpectDate({2026, 12, 15}, 46371 + time);
  }
  // Compared exactly, without a tolerance: noon and one second must be the very doubles that the
  // plain divisions give.
  EXPECT_EQ(0.5, EncodeTime(12, 0, 0, 0));
  EXPECT_EQ(1.0 / 86400, EncodeTime(0, 0, 1, 0));
}

TEST(TimeValue, RejectsTimesThatDoNotExist) {
  // Each row breaks one field by the smallest step past its range. Second 60 is refused too, so a
  // leap second cannot be encoded.
  const Time bad[] = {{24, 0, 0, 0},   {0, 60, 0, 0}, {0, 0, 60, 0},
                      {0, 0, 0, 1000}, {-1, 0, 0, 0}, {0, 0, 0, -1}};
  for (const Time& t : bad) {
    EXPECT_THROW(EncodeTime(t.hour, t.min, t.sec, t.msec), std::invalid_argument);
  }
}

TEST(TimeValue, RoundsToTheMillisecondBeforeSplittingDateAndTime) {
  // Just below midnight rounds up into the next day.
  ExpectTime({0, 0, 0, 0}, 46372 - 0.4 * kMs);
  // Date, weekday and time must round alike. 0.4 ms before midnight is nearest to 86,400,000 ms, a
  // full day, so all three move on to the 16th; at 0.6 ms the nearest is 86,399,999 and all stay
  // on the 15th.
  ExpectDate({2026, 12, 16}, 46372 - 0.4 * kMs);
  EXPECT_EQ(4, DayOfWeek(46372 - 0.4 * kMs));
  ExpectTime({23, 59, 59, 999}, 46372 - 0.6 * kMs);
  ExpectDate({2026, 12, 15}, 46372 - 0.6 * kMs);
  // Alarm times plus one second: 23:59:59 becomes midnight.
  ExpectTime({0, 0, 0, 0}, EncodeTime(23, 59, 59, 0) + 1.0 / 86400);
}

// The day is the whole part cut towards zero and the time is the size of the fraction: -1.25 is
// day -1 at 6:00. Day 0 therefore has two values for one time, -0.25 and 0.25.
TEST(TimeValue, NegativeValuesCountTheTimeAwayFromTheDay) {
  ExpectDate({1899, 12, 29}, -1.25);
  ExpectTime({6, 0, 0, 0}, -1.25);
  ExpectDate({1899, 12, 30}, -0.25);
  ExpectTime({6, 0, 0, 0}, -0.25);
  EXPECT_DOUBLE_EQ(0.25, TimeOf(-1.25));
}

TEST(TimeValue, TimeOfDropsTheDate) {
  EXPECT_DOUBLE_EQ(0.75, TimeOf(46371.75));
  EXPECT_EQ(0.0, TimeOf(46371));
  ExpectTime({7, 5, 9, 45}, TimeOf(kMorning));
  EXPECT_LT(TimeOf(kMorning), 1.0);
}

// NaN decodes like 0, and values too large or too small, infinity included, stop at the last or
// first moment of the calendar instead of overflowing the integer fields.
TEST(TimeValue, ValuesOutsideTheCalendarDecodeToItsEnds) {
  ExpectDate({1899, 12, 30}, std::nan(""));
  ExpectTime({0, 0, 0, 0}, std::nan(""));
  ExpectDate({9999, 12, 31}, 1e300);
  ExpectTime({23, 59, 59, 999}, std::numeric_limits<double>::infinity());
  ExpectDate({1, 1, 1}, -1e300);
  EXPECT_FALSE(FormatDateTime(L"dddddd aaaa hh:mm:ss", 1e300, JapaneseLocale()).empty());
}

// ---- Formatting ----

struct FormatCase {
  const wchar_t* pattern;
  double value;
  const wchar_t* japanese;
  const wchar_t* english;
};

class FormatDateTimeTest : public testing::TestWithParam<FormatCase> {};

// Each row is run as a test of its own, with one pattern and value formatted under both locales,
// so a failing row does not hide the others.
TEST_P(FormatDateTimeTest, FormatsInBothLocales) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(c.japanese, FormatDateTime(c.pattern, c.value, JapaneseLocale()));
  EXPECT_EQ(c.english, FormatDateTime(c.pattern, c.value, EnglishLocale()));
}

// An m is the minute when the last field before it was an hour, even across a quoted literal;
// otherwise it is the month. In "hh:mm:ss mm" the first mm gives 05 and the second, after the
// seconds, gives 12. An AM/PM element changes the hour even when it stands after it, so the
// pattern must be searched before the hour is written: "hh:nn ampm" turns hour 0 into 12. A quoted
// 'am/pm' has no such effect, and a quote left open runs to the end of the pattern.
const FormatCase kFormatCases[] = {
    // Day, weekday and the locale's dates.
    {L"d", kEvening, L"4", L"4"},
    {L"dd", kEvening, L"04", L"04"},
    {L"ddd", kMorning, L"火", L"Tue"},
    {L"dddd", kMorning, L"火曜日", L"Tuesday"},
    {L"ddddd", kEvening, L"2026/03/04", L"3/4/2026"},
    {L"dddddd", kMorning, L"2026年12月15日", L"Tuesday, December 15, 2026"},
    {L"aaa", kEvening, L"水", L"Wed"},
    {L"aaaa", kEvening, L"水曜日", L"Wednesday"},
    // Month.
    {L"m", kEvening, L"3", L"3"},
    {L"mm", kEvening, L"03", L"03"},
    {L"mmm", kEvening, L"3", L"Mar"},
    {L"mmmm", kEvening, L"3月", L"March"},
    {L"MM", kMorning, L"12", L"12"},
    // Year.
    {L"yy", kMorning, L"26", L"26"},
    {L"yyyy", kMorning, L"2026", L"2026"},
    {L"yy yyyy", At({5, 1, 1}, {0, 0, 0, 0}), L"05 0005", L"05 0005"},
    // Time fields; m after h is the minute.
    {L"h:m:s", kMorning, L"7:5:9", L"7:5:9"},
    {L"hh:mm:ss", kMorning, L"07:05:09", L"07:05:09"},
    {L"hh:nn", kEvening, L"19:08", L"19:08"},
    {L"n nn", kMorning, L"5 05", L"5 05"},
    {L"hh\"時\"mm", kMorning, L"07時05", L"07時05"},
    {L"hh:mm:ss mm", kMorning, L"07:05:09 12", L"07:05:09 12"},
    {L"z zzz", kMorning, L"45 045", L"45 045"},
    {L"hh:nn:ss.zzz", At({2026, 1, 1}, {23, 59, 59, 999}), L"23:59:59.999", L"23:59:59.999"},
    // The locale's times.
    {L"t", kMorning, L"7:05", L"7:05 AM"},
    {L"tt", kMorning, L"7:05:09", L"7:05:09 AM"},
    {L"tt", kEvening, L"19:08:07", L"7:08:07 PM"},
    // AM/PM elements turn the hour to 1-12.
    {L"h:nn am/pm", kEvening, L"7:08 pm", L"7:08 pm"},
    {L"h:nn AM/PM", kMorning, L"7:05 AM", L"7:05 AM"},
    {L"h a/p", kEvening, L"7 p", L"7 p"},
    {L"h A/P", kMorning, L"7 A", L"7 A"},
    {L"ampm h:nn", kEvening, L"午後 7:08", L"PM 7:08"},
    {L"hh:nn ampm", At({2026, 1, 1}, {0, 0, 0, 0}), L"12:00 午前", L"12:00 AM"},
    {L"hh:nn ampm", At({2026, 1, 1}, {12, 0, 0, 0}), L"12:00 午後", L"12:00 PM"},
    {L"hh:nn 'am/pm'", kEvening, L"19:08 am/pm", L"19:08 am/pm"},
    // Literals.
    {L"'yyyy'", kMorning, L"yyyy", L"yyyy"},
    {L"\"mm\"dd", kMorning, L"mm15", L"mm15"},
    {L"'dd", kMorning, L"dd", L"dd"},
    {L"[#-x]", kMorning, L"[#-x]", L"[#-x]"},
    // The clock's own patterns.
    {L"mm/dd", kMorning, L"12/15", L"12/15"},
    {L"mm/dd hh:mm", kEvening, L"03/04 19:08", L"03/04 19:08"},
    {L"dddddd aaaa hh:mm:ss", At({2026, 12, 15}, {7, 5, 0, 0}), L"2026年12月15日 火曜日 07:05:00",
     L"Tuesday, December 15, 2026 Tuesday 07:05:00"},
};

INSTANTIATE_TEST_SUITE_P(Elements, FormatDateTimeTest, testing::ValuesIn(kFormatCases));

// Unquoted / and : in a pattern stand for the locale's separators. Quoted ones are copied as they
// are, and mm after hh is still the minute across either kind.
TEST(FormatDateTime, SeparatorsComeFromTheLocale) {
  LocaleData loc = JapaneseLocale();
  loc.dateSeparator = L"-";
  loc.timeSeparator = L".";
  EXPECT_EQ(L"12-15 07.05", FormatDateTime(L"mm/dd hh:mm", kMorning, loc));
  EXPECT_EQ(L"12/15 07:05", FormatDateTime(L"mm'/'dd hh\":\"mm", kMorning, loc));
}

// The locale's formats are Windows pictures: case matters, quotes are literal.
TEST(LocalePicture, FollowsTheWindowsPictureRules) {
  struct Case {
    const wchar_t* picture;
    double value;
    const wchar_t* text;
  };
  // A doubled quote gives one quote mark, both inside a literal and outside: "H'h'mm''ss" becomes
  // 7h05'09.
  const Case cases[] = {
      {L"H:mm:ss", kMorning, L"7:05:09"},
      {L"HH:mm:ss", kMorning, L"07:05:09"},
      {L"H:MM", kMorning, L"7:12"},  // MM is the month
      {L"h:mm:ss tt", kEvening, L"7:08:07 PM"},
      {L"hh:mm t", kEvening, L"07:08 P"},
      {L"h tt", At({2026, 1, 1}, {0, 30, 0, 0}), L"12 AM"},
      {L"H'h'mm''ss", kMorning, L"7h05'09"},
      {L"'It''s' H", kMorning, L"It's 7"},
      {L"dd.MM.yy", kMorning, L"15.12.26"},
      {L"d/M/y", kEvening, L"4/3/26"},
      {L"ddd d MMM", kEvening, L"Wed 4 Mar"},
      {L"dddd, MMMM d, yyyy", kMorning, L"Tuesday, December 15, 2026"},
      {L"gg yyyy", kMorning, L" 2026"},  // no era in the Gregorian calendar
  };
  LocaleData loc = EnglishLocale();
  for (const Case& c : cases) {
    // The same picture serves as time and as date format, and both functions must give the same
    // text. So a time format may name date fields and the other way round, and the whole value has
    // to reach the picture.
    loc.longTimeFormat = c.picture;
    loc.shortDateFormat = c.picture;
    EXPECT_EQ(c.text, TimeToStr(c.value, loc)) << "picture " << testing::PrintToString(c.picture);
    EXPECT_EQ(c.text, DateToStr(c.value, loc)) << "picture " << testing::PrintToString(c.picture);
  }
}

// The date part has no effect on the text. The last case lies 0.4 ms before midnight and must
// round up to 0:00:00, not show 23:59:59 or hour 24.
TEST(TimeToStr, ShowsTheLongTimeToTheSecond) {
  const double time = EncodeTime(7, 5, 0, 0);
  EXPECT_EQ(L"7:05:00", TimeToStr(time, JapaneseLocale()));
  EXPECT_EQ(L"7:05:00 AM", TimeToStr(time, EnglishLocale()));
  EXPECT_EQ(L"7:05:00", TimeToStr(46371 + time, JapaneseLocale()));
  EXPECT_EQ(L"0:00:00", TimeToStr(EncodeTime(23, 59, 59, 999) + 0.6 * kMs, JapaneseLocale()));
}

// Day 0 shows the time alone, and midnight of another day shows the date alone. The value 0 is
// both and shows the time. -0.25 also lies on day 0, so no date appears.
TEST(DateTimeToStr, ShowsTimeDateOrBoth) {
  struct Case {
    double value;
    const wchar_t* japanese;
    const wchar_t* english;
  };
  const Case cases[] = {
      {0, L"0:00:00", L"12:00:00 AM"},
      {0.5, L"12:00:00", L"12:00:00 PM"},
      {EncodeTime(23, 59, 59, 0), L"23:59:59", L"11:59:59 PM"},
      {-0.25, L"6:00:00", L"6:00:00 AM"},
      {1, L"1899/12/31", L"12/31/1899"},
      {46371, L"2026/12/15", L"12/15/2026"},
      {1.5, L"1899/12/31 12:00:00", L"12/31/1899 12:00:00 PM"},
      {kEvening, L"2026/03/04 19:08:07", L"3/4/2026 7:08:07 PM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.japanese, DateTimeToStr(c.value, JapaneseLocale())) << "value " << c.value;
    EXPECT_EQ(c.english, DateTimeToStr(c.value, EnglishLocale())) << "value " << c.value;
  }
}

// ---- Parsing ----

TEST(StrToTime, AcceptsTimesOfDay) {
  struct Case {
    const wchar_t* text;
    Time time;
  };
  // Missing minutes and seconds count as 0. Digits after the decimal separator are a fraction, not
  // a number of milliseconds: .5 is 500 ms and .05 is 50 ms. The AM/PM mark may stand before or
  // after the time, and the Japanese locale takes the English marks in either case.
  const Case japanese[] = {
      {L"7:05:00", {7, 5, 0, 0}},       {L"7:05", {7, 5, 0, 0}},
      {L"07:05:00", {7, 5, 0, 0}},      {L"7", {7, 0, 0, 0}},
      {L" 7 : 05 : 09 ", {7, 5, 9, 0}}, {L"0:00:00", {0, 0, 0, 0}},
      {L"23:59:59", {23, 59, 59, 0}},   {L"7:05:09.250", {7, 5, 9, 250}},
      {L"7:05:09.5", {7, 5, 9, 500}},   {L"7:05:09.05", {7, 5, 9, 50}},
      {L"午後7:05:00", {19, 5, 0, 0}},  {L"7:05 午後", {19, 5, 0, 0}},
      {L"午前 12:30", {0, 30, 0, 0}},   {L"12:30 pm", {12, 30, 0, 0}},
      {L"7:05 PM", {19, 5, 0, 0}},      {L"am 11:00", {11, 0, 0, 0}},
  };
  for (const Case& c : japanese) {
    const std::optional<double> time = StrToTime(c.text, JapaneseLocale());
    // Must end the test here, since the next check dereferences the optional.
    ASSERT_TRUE(time.has_value()) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(EncodeTime(c.time.hour, c.time.min, c.time.sec, c.time.msec), *time)
        << testing::PrintToString(std::wstring(c.text));
  }
  EXPECT_EQ(EncodeTime(19, 5, 0, 0), StrToTime(L"7:05:00 PM", EnglishLocale()));
  EXPECT_EQ(EncodeTime(0, 5, 0, 0), StrToTime(L"12:05:00 AM", EnglishLocale()));
}

TEST(StrToTime, RejectsWhatIsNotATimeOfDay) {
  // The whole text has to be used up, so trailing characters, a second mark or a fourth field
  // fail. With a mark the hour must be 1 to 12, which rules out 13:00 PM and 0:30 AM.
  const wchar_t* const rejected[] = {
      L"",
      L"   ",
      L"noon",
      L"25:00:00",
      L"24:00:00",
      L"7:60",
      L"7:05:60",
      L"7:05:00x",
      L"7:05:00 7",
      L"x7:05",
      L"7:",
      L"7::00",
      L":05",
      L"-1:00",
      L"7.05.00",
      L"13:00 PM",
      L"0:30 AM",
      L"7:05:00.",
      L"7:05:00.1234",
      L"7:05 AM PM",
      L"午後7:05 午後",
      L"00007:05",
      L"7:05:00:00",
  };
  for (const wchar_t* text : rejected) {
    EXPECT_EQ(std::nullopt, StrToTime(text, JapaneseLocale()))
        << testing::PrintToString(std::wstring(text));
  }
}

TEST(StrToTime, UsesTheLocaleTimeSeparator) {
  LocaleData loc = JapaneseLocale();
  loc.timeSeparator = L".";
  loc.decimalSeparator = L",";
  EXPECT_EQ(EncodeTime(7, 5, 9, 500), StrToTime(L"7.05.09,5", loc));
  // The locale's separator replaces the colon; it is not accepted beside it.
  EXPECT_EQ(std::nullopt, StrToTime(L"7:05:09", loc));
}

// Alarm times are stored as text and compared as text: every second of the
// day must come back from its own text unchanged.
TEST(StrToTime, ReadsBackEverySecondTimeToStrWrites) {
  for (const LocaleData& loc : {JapaneseLocale(), EnglishLocale()}) {
    for (int second = 0; second < 86400; ++second) {
      // Second 25509 gives 7, then 425 % 60 = 5, then 9: 7:05:09.
      const double time = EncodeTime(second / 3600, second / 60 % 60, second % 60, 0);
      const std::optional<double> back = StrToTime(TimeToStr(time, loc), loc);
      // Exact equality, so writer and reader must lead back to the same double. ASSERT stops at
      // the first mismatch instead of reporting up to 86400 of them.
      ASSERT_EQ(time, back) << testing::PrintToString(TimeToStr(time, loc));
    }
  }
}

}  // namespace
