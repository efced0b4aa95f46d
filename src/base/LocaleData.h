#pragma once
#include <string>

// The user's locale as the date-time text needs it. Read from Windows in
// the program (win/Locale), fixed Japanese or English values in tests.
// Formats are Windows date and time pictures ("yyyy/MM/dd", "H:mm:ss").
struct LocaleData {
  std::wstring dateSeparator = L"/";
  std::wstring timeSeparator = L":";
  std::wstring decimalSeparator = L".";
  std::wstring shortDateFormat = L"yyyy/MM/dd";
  std::wstring longDateFormat = L"yyyy'年'M'月'd'日'";
  std::wstring longTimeFormat = L"H:mm:ss";
  std::wstring shortTimeFormat = L"H:mm";
  std::wstring amDesignator = L"午前";
  std::wstring pmDesignator = L"午後";
  std::wstring longDayNames[7] = {L"日曜日", L"月曜日", L"火曜日", L"水曜日",
                                  L"木曜日", L"金曜日", L"土曜日"};  // Sunday first
  std::wstring shortDayNames[7] = {L"日", L"月", L"火", L"水", L"木", L"金", L"土"};
  std::wstring longMonthNames[12] = {L"1月", L"2月", L"3月", L"4月",  L"5月",  L"6月",
                                     L"7月", L"8月", L"9月", L"10月", L"11月", L"12月"};
  std::wstring shortMonthNames[12] = {L"1",  L"2",  L"3",  L"4",  L"5",  L"6",
                                      L"7",  L"8",  L"9",  L"10", L"11", L"12"};
};

// Japanese locale data as Windows gives it for ja-JP.
inline LocaleData JapaneseLocale() { return LocaleData{}; }

// English (United States) locale data as Windows gives it for en-US.
LocaleData EnglishLocale();
