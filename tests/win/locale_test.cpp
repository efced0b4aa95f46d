#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>

#include "base/DateTime.h"
#include "win/Locale.h"
#include "win/SystemClock.h"

namespace {

// Run with LANG=ja_JP.UTF-8: Windows then reports the ja-JP conventions,
// which the fixed Japanese data of the platform-free tests stands for.
// Wine's ja-JP date formats and short month names differ from Windows'
// ("yyyy/M/d", "yyyy年M月d日dddd", "1月"), so those are not compared.
TEST(ReadUserLocale, GivesTheJapaneseConventions) {
  const LocaleData windows = ReadUserLocale();
  const LocaleData fixed = JapaneseLocale();
  struct Field {
    const char* name;
    const std::wstring& windows;
    const std::wstring& fixed;
  };
  const Field fields[] = {
      {"dateSeparator", windows.dateSeparator, fixed.dateSeparator},
      {"timeSeparator", windows.timeSeparator, fixed.timeSeparator},
      {"decimalSeparator", windows.decimalSeparator, fixed.decimalSeparator},
      {"longTimeFormat", windows.longTimeFormat, fixed.longTimeFormat},
      {"shortTimeFormat", windows.shortTimeFormat, fixed.shortTimeFormat},
      {"amDesignator", windows.amDesignator, fixed.amDesignator},
      {"pmDesignator", windows.pmDesignator, fixed.pmDesignator},
  };
  for (const Field& f : fields) EXPECT_EQ(f.fixed, f.windows) << f.name;
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(fixed.longDayNames[i], windows.longDayNames[i]) << "long day " << i;
    EXPECT_EQ(fixed.shortDayNames[i], windows.shortDayNames[i]) << "short day " << i;
  }
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(fixed.longMonthNames[i], windows.longMonthNames[i]) << "long month " << i;
  }
  EXPECT_EQ(L":", windows.timeSeparator);
  EXPECT_EQ(L"H:mm:ss", windows.longTimeFormat);
  EXPECT_EQ(L"火曜日", windows.longDayNames[2]);
}

TEST(ReadUserLocale, FormatsTheClockTexts) {
  const LocaleData loc = ReadUserLocale();
  const double moment = EncodeDate(2026, 12, 15) + EncodeTime(7, 5, 0, 0);
  EXPECT_EQ(L"12/15", FormatDateTime(L"mm/dd", moment, loc));
  EXPECT_EQ(L"火曜日", FormatDateTime(L"dddd", moment, loc));
  EXPECT_EQ(L"7:05:00", TimeToStr(moment, loc));
  EXPECT_EQ(L"12/15 07:05", FormatDateTime(L"mm/dd hh:mm", moment, loc));
  EXPECT_EQ(L"火曜日 07:05:00", FormatDateTime(L"aaaa hh:mm:ss", moment, loc));
  EXPECT_EQ(0u, FormatDateTime(L"dddddd", moment, loc).find(L"2026年12月15日"));
  EXPECT_EQ(EncodeTime(7, 5, 0, 0), StrToTime(L"7:05:00", loc));
  EXPECT_EQ(EncodeTime(19, 5, 0, 0), StrToTime(L"午後7:05", loc));
}

// The C runtime's localtime() reads the TZ variable on its own terms, so
// the reference converts UTC with Windows' own time zone instead.
TEST(SystemClock, ReadsTheLocalTime) {
  const double now = SystemClock().Now();
  const std::time_t seconds = std::time(nullptr);
  const std::tm utc = *std::gmtime(&seconds);
  const SYSTEMTIME utcTime{
      WORD(utc.tm_year + 1900), WORD(utc.tm_mon + 1), WORD(utc.tm_wday), WORD(utc.tm_mday),
      WORD(utc.tm_hour),        WORD(utc.tm_min),     WORD(utc.tm_sec),  0};
  SYSTEMTIME local;
  ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &local));
  const double expected = EncodeDate(local.wYear, local.wMonth, local.wDay) +
                          EncodeTime(local.wHour, local.wMinute, local.wSecond, 0);
  EXPECT_NEAR(expected, now, 3.0 / 86400);
}

}  // namespace
