#pragma once
// Date-times in a locale's own form. The program passes LOCALE_USER_DEFAULT;
// other locales can be named to read or write as another user would.
#include <windows.h>

#include <string>

#include "DateTimeText.h"

// The short date and long time pictures, AM/PM marks and month and day names of a locale.
TLocaleDateFormat GetLocaleDateFormat(LCID locale);

std::string DateTimeToStr(TDateTime value, LCID locale = LOCALE_USER_DEFAULT);
// The moment the text names in the locale's form, or defaultValue when it names none.
TDateTime StrToDateTimeDef(const std::string& text, TDateTime defaultValue,
                           LCID locale = LOCALE_USER_DEFAULT);

// The time of day in the locale's time format (GetTimeFormat flags, such as
// TIME_NOSECONDS) and the date in its short date format; empty when the
// value names no moment.
std::string TimeToStr(TDateTime value, DWORD flags = 0, LCID locale = LOCALE_USER_DEFAULT);
std::string DateToStr(TDateTime value, LCID locale = LOCALE_USER_DEFAULT);

// The moment as the system's time record, day of the week included.
SYSTEMTIME ToSystemTime(TDateTime value);
