#pragma once
// TDateTime: days since 1899-12-30 00:00 local time as a double, the fraction
// being the time of day; 0 means none.
#include <cstdint>

using TDateTime = double;

// Calendar parts -> TDateTime. Out-of-range parts give 0.
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms);
// TDateTime -> calendar parts (milliseconds rounded to the nearest).
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second, int& ms);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);
