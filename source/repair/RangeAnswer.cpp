/*
 * Parses Content-Range values of the form "bytes first-last/total" and judges whether an answer's
 * body may be written at the asked offset. ParseRangeStart reads the shared prefix, and
 * ContentRangeFirst and ContentRangeTotal build on it. JudgeRangeAnswer combines the status, these
 * values and the expected total.
 */
#include "RangeAnswer.h"

#include <cctype>

#include "TextUtils.h"

namespace {

// Digits at pos, advancing it; -1 when there are none or too many.
int64_t ReadNumber(std::string_view text, size_t& pos) {
  const size_t start = pos;
  int64_t value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    // At most 18 digits keep the value below 10^18, inside int64_t, so it cannot overflow; a 19th
    // digit gives -1.
    if (pos - start >= 18) return -1;
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return pos == start ? -1 : value;
}

void SkipBlanks(std::string_view text, size_t& pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
}

// Parses "bytes first-last/" and leaves pos after the slash; -1 when the
// value is not of that form, else first.
int64_t ParseRangeStart(std::string_view contentRange, size_t& pos) {
  SkipBlanks(contentRange, pos);
  if (!StartsWithText(contentRange.substr(pos), "bytes")) return -1;
  pos += 5;
  const size_t unitEnd = pos;
  SkipBlanks(contentRange, pos);
  // At least one blank must follow the unit, so "bytes0-1/2" is rejected.
  if (pos == unitEnd) return -1;
  const int64_t first = ReadNumber(contentRange, pos);
  if (first < 0 || pos >= contentRange.size() || contentRange[pos] != '-') return -1;
  ++pos;
  const int64_t last = ReadNumber(contentRange, pos);
  // A range whose last byte lies before its first is rejected.
  if (last < first || pos >= contentRange.size() || contentRange[pos] != '/') return -1;
  ++pos;
  return first;
}

}  // namespace

int64_t ContentRangeFirst(std::string_view contentRange) {
  size_t pos = 0;
  return ParseRangeStart(contentRange, pos);
}

int64_t ContentRangeTotal(std::string_view contentRange) {
  size_t pos = 0;
  if (ParseRangeStart(contentRange, pos) < 0) return -1;
  const int64_t total = ReadNumber(contentRange, pos);
  SkipBlanks(contentRange, pos);
  // "bytes 100-199/1000" gives 1000; "*" gives -1 because no digits follow, and so does anything
  // other than blanks after the total.
  return pos == contentRange.size() ? total : -1;
}

TRangeAnswer JudgeRangeAnswer(unsigned status, std::string_view contentRange, int64_t askedFrom,
                              int64_t expectedTotal, int64_t contentLength) {
  const bool checkTotal = expectedTotal >= 0;
  if (status == 200) {
    // An unannounced length (-1) passes; only a different announced one is refused.
    if (checkTotal && contentLength >= 0 && contentLength != expectedTotal) return TRangeAnswer::raRefused;
    return askedFrom == 0 ? TRangeAnswer::raAsAsked : TRangeAnswer::raWholeFile;
  }
  // Asked from 100, "bytes 100-199/1000" with expected total 1000 is raAsAsked; with expected
  // total 2000, or starting at 0, it is raRefused.
  if (status == 206 && ContentRangeFirst(contentRange) == askedFrom &&
      (!checkTotal || ContentRangeTotal(contentRange) == expectedTotal))
    return TRangeAnswer::raAsAsked;
  return TRangeAnswer::raRefused;
}
