/*
 * Builds the English values by overriding the struct's Japanese defaults; a field left out here
 * would keep its Japanese text.
 */
#include "base/LocaleData.h"

LocaleData EnglishLocale() {
  // The initializers must follow the order in which the struct declares its fields. Days run from
  // Sunday and months from January, matching the default arrays.
  return LocaleData{
      .dateSeparator = L"/",
      .timeSeparator = L":",
      .decimalSeparator = L".",
      .shortDateFormat = L"M/d/yyyy",
      .longDateFormat = L"dddd, MMMM d, yyyy",
      .longTimeFormat = L"h:mm:ss tt",
      .shortTimeFormat = L"h:mm tt",
      .amDesignator = L"AM",
      .pmDesignator = L"PM",
      .longDayNames = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday",
                       L"Saturday"},
      .shortDayNames = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"},
      .longMonthNames = {L"January", L"February", L"March", L"April", L"May", L"June", L"July",
                         L"August", L"September", L"October", L"November", L"December"},
      .shortMonthNames = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun", L"Jul", L"Aug", L"Sep",
                          L"Oct", L"Nov", L"Dec"},
  };
}
