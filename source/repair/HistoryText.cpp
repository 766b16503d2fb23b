/*
 * Formats a repair time as a 12-hour date with the locale's day and month names, then fills it and
 * the file name into the ErrorFixed text.
 */
#include "HistoryText.h"

#include <cstdio>

#include "TextFormat.h"

namespace {

std::string TwoDigits(int v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}

}  // namespace

std::string FormatHistoryDate(TDateTime value, const TLocaleDateFormat& format) {
  int year, month, day, hour, minute, second, msec;
  DecodeDateTime(value, year, month, day, hour, minute, second, msec);
  // Hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  // Both name arrays start at index 0, so the 1-based day of the week and month are each lowered
  // by one.
  return format.LongDayNames[DayOfWeek(value) - 1] + " " + format.LongMonthNames[month - 1] + " " +
         std::to_string(day) + ", " + std::to_string(year) + " - " + TwoDigits(hour12) + ":" + TwoDigits(minute) +
         (hour < 12 ? " AM" : " PM");
}

std::string HistoryLine(const std::string& errorFixed, const TFixHisRec& record, const TLocaleDateFormat& format) {
  return FormatText(errorFixed, {FormatHistoryDate(record.FixDate, format), record.FileName});
}
