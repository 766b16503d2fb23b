#pragma once
// The texts of the main window's summary box. Portable.
#include <string>

#include "DateTimeUtil.h"

// "mm/dd/yyyy hh:nn:ss AM/PM" with a 12-hour clock: "07/04/2013 09:05:00 PM".
std::string FormatScanTime(TDateTime value);

// The last-scan value: the scan time once a full home scan is recorded, else `unScan`.
std::string LastScanDateText(bool homeFullScan, TDateTime lastScanTime, const std::string& unScan);
