#pragma once
// The date form of reference-library attributes: characters 1-4 year, 6-7
// month, 9-10 day and, when the text is longer than 16 characters, 12-13
// hour, 15-16 minute, 18-19 second and 21-23 milliseconds. The characters in
// between are not examined, so "YYYY-MM-DD", "YYYY-MM-DDThh:mm:ss" and
// "YYYY-MM-DDThh:mm:ss.zzz" all read.
#include <optional>
#include <string_view>

#include "DateTimeUtil.h"

// 0 when the text is unreadable or names an impossible date. Second and
// milliseconds count as 0 when they are not numeric.
TDateTime XmlDateToDateTime(std::string_view text);

// A decimal integer with an optional sign, nothing else; empty when the text
// is not one or lies outside [min, max].
std::optional<long long> ParseDecimal(std::string_view text, long long min, long long max);
