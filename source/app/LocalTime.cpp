/*
 * Reads the local clock and encodes it as a TDateTime, or 0 when encoding fails.
 */
#include "LocalTime.h"

#include <windows.h>

TDateTime Now() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  TDateTime value = 0;
  TryEncodeDateTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, value);
  return value;
}
