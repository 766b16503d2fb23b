/*
 * Uses the portable report text with the user's locale for the date, and writes the finished page
 * to disk.
 */
#include "ScanReportFile.h"

#include "FileBytes.h"
#include "LocaleFormat.h"
#include "ScanReport.h"

std::string ReportDateText(TDateTime value) {
  return FormatReportDate(value, GetLocaleDateFormat(LOCALE_USER_DEFAULT));
}

void WriteReportFile(const std::string& path, const std::string& html) {
  ReplaceFileBytes(path, html + "\r\n");
}
