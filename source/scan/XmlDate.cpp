/*
 * Reads reference-library dates from fixed character positions and parses strictly signed
 * decimals. XmlDateToDateTime takes each field through Number, which cuts a 1-based slice and
 * accepts only 0 to 9999.
 */
#include "XmlDate.h"

namespace {

// Characters [first, first + count) of a 1-based text, as far as it reaches.
std::string_view Field(std::string_view text, size_t first, size_t count) {
  // A field starting past the end is empty, so Number rejects it.
  if (first > text.size()) return {};
  return text.substr(first - 1, count);
}

std::optional<long long> Number(std::string_view text, size_t first, size_t count) {
  // A leading "-" parses but falls below 0 and is rejected, so "-123" as a year reads as
  // unreadable.
  return ParseDecimal(Field(text, first, count), 0, 9999);
}

}  // namespace

std::optional<long long> ParseDecimal(std::string_view text, long long min, long long max) {
  size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    i = 1;
  }
  // Rejects both an empty text and a lone sign.
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so the value cannot overflow long long.
    if (value > 1'000'000'000'000LL) return std::nullopt;  // far beyond any caller's range
  }
  if (negative) value = -value;
  if (value < min || value > max) return std::nullopt;
  return value;
}

TDateTime XmlDateToDateTime(std::string_view text) {
  const auto year = Number(text, 1, 4);
  const auto month = Number(text, 6, 2);
  const auto day = Number(text, 9, 2);
  if (!year || !month || !day) return 0;
  long long hour = 0, minute = 0, second = 0, ms = 0;
  // Exactly 16 characters such as "2020-01-02T03:04" do not pass, so such a text keeps midnight.
  if (text.size() > 16) {
    const auto h = Number(text, 12, 2);
    const auto m = Number(text, 15, 2);
    if (!h || !m) return 0;
    hour = *h;
    minute = *m;
    second = Number(text, 18, 2).value_or(0);
    ms = Number(text, 21, 3).value_or(0);
  }
  TDateTime value = 0;  // impossible parts read as none
  TryEncodeDateTime(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day),
                    static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second),
                    static_cast<int>(ms), value);
  return value;
}
