/*
 * Turns a single-range Range header into a 200, 206 or 416 decision against a known body size, and
 * falls back to the whole body for anything it does not parse.
 */
#include "RangeHeader.h"

#include <optional>

#include "NumberText.h"
#include "TextUtils.h"

namespace korvane {
namespace {

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

RangeDecision ResolveRange(std::string_view header, uint64_t size) {
  RangeDecision whole;
  header = TrimSpaces(header);
  const size_t eq = header.find('=');
  if (eq == std::string_view::npos || !SameText(TrimSpaces(header.substr(0, eq)), "bytes")) return whole;
  const std::string_view spec = TrimSpaces(header.substr(eq + 1));
  if (spec.find(',') != std::string_view::npos) return whole;
  const size_t dash = spec.find('-');
  if (dash == std::string_view::npos) return whole;
  const std::string_view firstText = TrimSpaces(spec.substr(0, dash));
  const std::string_view lastText = TrimSpaces(spec.substr(dash + 1));

  RangeDecision d;
  // Example: with size 1000, "bytes=-300" gives first 700 and length 300; "bytes=-5000" is cut to
  // the whole 1000 from 0; "-0" or an empty body gives 416.
  if (firstText.empty()) {  // suffix: the last N bytes
    const auto count = ParseNumber<uint64_t>(lastText);
    if (!count) return whole;
    if (*count == 0 || size == 0) {
      d.kind = RangeKind::Unsatisfiable;
      return d;
    }
    d.kind = RangeKind::Partial;
    d.length = *count < size ? *count : size;
    d.first = size - d.length;
    return d;
  }
  const auto first = ParseNumber<uint64_t>(firstText);
  if (!first) return whole;
  // Open or oversized ends become the last byte: size 1000 with "bytes=0-1000" gives last 999 and
  // length 1000. An empty body leaves last at 0, but the check below answers 416 before it is
  // used.
  uint64_t last = size == 0 ? 0 : size - 1;
  if (!lastText.empty()) {
    const auto asked = ParseNumber<uint64_t>(lastText);
    if (!asked || *asked < *first) return whole;
    if (*asked < last) last = *asked;
  }
  if (*first >= size) {
    d.kind = RangeKind::Unsatisfiable;
    return d;
  }
  d.kind = RangeKind::Partial;
  d.first = *first;
  d.length = last - *first + 1;
  return d;
}

}  // namespace korvane
