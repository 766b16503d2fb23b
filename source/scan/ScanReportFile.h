#pragma once
// Writing a scan report: the date in the user's language and the file as
// UTF-8, the character set its page declares.
#include <string>

#include "DateTimeUtil.h"

// FormatReportDate with the user's day and month names.
std::string ReportDateText(TDateTime value);

// Replaces the file with the report's UTF-8 text followed by a line break.
// Throws std::runtime_error when it cannot be written.
void WriteReportFile(const std::string& path, const std::string& html);
