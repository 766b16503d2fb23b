#pragma once
// TDateTime: days since 30 December 1899 00:00 local time, the fraction being
// the time of day; 0 means "none". Values before 1899-12-30 keep the time of
// day as a positive fraction added away from zero (-1.25 is 29 Dec 06:00).
using TDateTime = double;

// False when a field is out of range (year 1..9999, month 1..12, day within
// the month, hour 0..23, minute and second 0..59, millisecond 0..999).
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec,
                       TDateTime& result);
// Same, but throws std::out_of_range for a field out of range.
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);

// Splits a value into its fields, rounded to the millisecond.
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second, int& msec);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);
