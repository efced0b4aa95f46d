#include "win/Locale.h"

#include <windows.h>

namespace {

// Locale strings are at most 80 characters. An empty string is a real
// value (some locales have no AM designator); only a failed call keeps
// the default.
void Read(LCTYPE type, std::wstring& field) {
  wchar_t buffer[128];
  const int length =
      GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, int(std::size(buffer)));
  if (length > 0) field.assign(buffer, length - 1);  // the length counts the closing null
}

template <size_t N>
void ReadNames(const LCTYPE (&types)[N], std::wstring (&names)[N]) {
  for (size_t i = 0; i < N; ++i) Read(types[i], names[i]);
}

// Windows numbers the day names from Monday; ours start on Sunday.
constexpr LCTYPE kLongDayNames[7] = {LOCALE_SDAYNAME7, LOCALE_SDAYNAME1, LOCALE_SDAYNAME2,
                                     LOCALE_SDAYNAME3, LOCALE_SDAYNAME4, LOCALE_SDAYNAME5,
                                     LOCALE_SDAYNAME6};
constexpr LCTYPE kShortDayNames[7] = {
    LOCALE_SABBREVDAYNAME7, LOCALE_SABBREVDAYNAME1, LOCALE_SABBREVDAYNAME2, LOCALE_SABBREVDAYNAME3,
    LOCALE_SABBREVDAYNAME4, LOCALE_SABBREVDAYNAME5, LOCALE_SABBREVDAYNAME6};
constexpr LCTYPE kLongMonthNames[12] = {
    LOCALE_SMONTHNAME1, LOCALE_SMONTHNAME2,  LOCALE_SMONTHNAME3,  LOCALE_SMONTHNAME4,
    LOCALE_SMONTHNAME5, LOCALE_SMONTHNAME6,  LOCALE_SMONTHNAME7,  LOCALE_SMONTHNAME8,
    LOCALE_SMONTHNAME9, LOCALE_SMONTHNAME10, LOCALE_SMONTHNAME11, LOCALE_SMONTHNAME12};
constexpr LCTYPE kShortMonthNames[12] = {
    LOCALE_SABBREVMONTHNAME1,  LOCALE_SABBREVMONTHNAME2,  LOCALE_SABBREVMONTHNAME3,
    LOCALE_SABBREVMONTHNAME4,  LOCALE_SABBREVMONTHNAME5,  LOCALE_SABBREVMONTHNAME6,
    LOCALE_SABBREVMONTHNAME7,  LOCALE_SABBREVMONTHNAME8,  LOCALE_SABBREVMONTHNAME9,
    LOCALE_SABBREVMONTHNAME10, LOCALE_SABBREVMONTHNAME11, LOCALE_SABBREVMONTHNAME12};

// The single texts of the locale and the fields they fill.
const struct {
  LCTYPE type;
  std::wstring LocaleData::*field;
} kTexts[] = {
    {LOCALE_SDATE, &LocaleData::dateSeparator},
    {LOCALE_STIME, &LocaleData::timeSeparator},
    {LOCALE_SDECIMAL, &LocaleData::decimalSeparator},
    {LOCALE_SSHORTDATE, &LocaleData::shortDateFormat},
    {LOCALE_SLONGDATE, &LocaleData::longDateFormat},
    {LOCALE_STIMEFORMAT, &LocaleData::longTimeFormat},
    {LOCALE_SSHORTTIME, &LocaleData::shortTimeFormat},
    {LOCALE_S1159, &LocaleData::amDesignator},
    {LOCALE_S2359, &LocaleData::pmDesignator},
};

}  // namespace

LocaleData ReadUserLocale() {
  LocaleData loc;
  for (const auto& text : kTexts) Read(text.type, loc.*text.field);
  ReadNames(kLongDayNames, loc.longDayNames);
  ReadNames(kShortDayNames, loc.shortDayNames);
  ReadNames(kLongMonthNames, loc.longMonthNames);
  ReadNames(kShortMonthNames, loc.shortMonthNames);
  return loc;
}
