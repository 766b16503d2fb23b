/*
 * Formats the summary's last-scan entry: a recorded time becomes a 12-hour US-style date;
 * otherwise the caller's never-scanned text is used.
 */
#include "SummaryText.h"

#include <cstdio>

std::string FormatScanTime(TDateTime value) {
  int year, month, day, hour, minute, second, msec;
  DecodeDateTime(value, year, month, day, hour, minute, second, msec);
  // Hour 0 shows as 12 AM, 12 as 12 PM, and 13 as 1 PM.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d %s", month, day, year, hour12, minute,
                second, hour < 12 ? "AM" : "PM");
  return text;
}

std::string LastScanDateText(bool homeFullScan, TDateTime lastScanTime, const std::string& unScan) {
  return homeFullScan ? FormatScanTime(lastScanTime) : unScan;
}
