#pragma once
// The byte range a GET asks for, resolved against the size of the body.
#include <cstdint>
#include <string_view>

namespace korvane {

enum class RangeKind {
  Whole,          // no usable Range header: send everything with 200
  Partial,        // send [first, first + length) with 206
  Unsatisfiable,  // 416: the range starts at or after the end
};

struct RangeDecision {
  RangeKind kind = RangeKind::Whole;
  uint64_t first = 0;
  uint64_t length = 0;
};

// One range of the form bytes=N-M, bytes=N- or bytes=-N. An end at or past the
// last byte is cut to it (the program asks for "0-<size>"). Several ranges,
// other units and malformed headers are ignored: the whole body is sent.
RangeDecision ResolveRange(std::string_view header, uint64_t size);

}  // namespace korvane
