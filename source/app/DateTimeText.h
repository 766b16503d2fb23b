#pragma once
// Date-times as text. Two forms are stored in the settings file: the user's
// locale form (short date, then long time unless it is midnight) and the
// fixed "yyyy-mm-dd hh:nn:ss" form of the home-page scan date. Pure: the
// locale's patterns and names come in as data, so every locale can be tested.
#include <array>
#include <string>
#include <string_view>

#include "DateTimeUtil.h"

// What a locale says about writing dates and times. Patterns use the Windows
// picture syntax (d dd ddd dddd M MM MMM MMMM y yy yyyy g gg, h hh H HH m mm
// s ss t tt, text in single quotes).
struct TLocaleDateFormat {
  std::string ShortDate = "M/d/yyyy";
  std::string LongTime = "h:mm:ss tt";
  std::string TimeAM = "AM";
  std::string TimePM = "PM";
  std::array<std::string, 12> LongMonthNames;
  std::array<std::string, 12> ShortMonthNames;
  std::array<std::string, 7> LongDayNames;   // Sunday first
  std::array<std::string, 7> ShortDayNames;  // Sunday first
};

// Short date, and when the time of day is not midnight a blank and the long time.
std::string FormatLocaleDateTime(TDateTime value, const TLocaleDateFormat& format);

// Reads text written by FormatLocaleDateTime under the same format. False when
// the text does not follow the format or names no valid moment. Two-digit
// years fall in the hundred years starting 50 years before currentYear.
bool ParseLocaleDateTime(std::string_view text, const TLocaleDateFormat& format, int currentYear,
                         TDateTime& value);

// "yyyy-mm-dd hh:nn:ss".
std::string HomeScanDateToStr(TDateTime value);

// Blanks, "-" and ":" removed, then characters 1-4 year, 5-6 month, 7-8 day,
// 9-10 hour, 11-12 minute, 13-14 second, each 0 when not a decimal number;
// the moment they make, or 0 when they make none.
TDateTime StrToHomeScanDate(std::string_view text);
