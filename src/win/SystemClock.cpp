#include "win/SystemClock.h"

#include <windows.h>

#include "base/DateTime.h"

double SystemClock::Now() const {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return EncodeDate(st.wYear, st.wMonth, st.wDay) +
         EncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
}
