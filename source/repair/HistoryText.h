#pragma once
// The line the history page shows for one repaired file. Portable.
#include <string>

#include "DateTimeText.h"
#include "SystemTypes.h"

// "dddd mmmm d, yyyy - hh:mm AM/PM": the locale's long day and month names,
// the day without a leading zero, a 12-hour clock with two-digit hour and
// minute, "AM" or "PM".
std::string FormatHistoryDate(TDateTime value, const TLocaleDateFormat& format);

// The ErrorFixed text with its two "%s" filled: the repair time and the file name.
std::string HistoryLine(const std::string& errorFixed, const TFixHisRec& record, const TLocaleDateFormat& format);
