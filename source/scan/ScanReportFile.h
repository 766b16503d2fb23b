#pragma once
// Writing a scan report: the date in the user's language and the file in the
// system's ANSI code page.
#include <string>

#include "DateTimeUtil.h"

// FormatReportDate with the user's day and month names.
std::string ReportDateText(TDateTime value);

// Replaces the file with the report's text in the ANSI code page followed by
// a line break. Throws std::runtime_error when it cannot be written.
void WriteReportFile(const std::string& path, const std::string& html);
