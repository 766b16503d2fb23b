#pragma once
// The program's compressed data format: a whole file is one zlib stream
// (RFC 1950) with nothing before or after it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// One zlib stream of the bytes, at the best compression level.
std::string CompressZlib(std::string_view bytes);

struct InflateResult {
  std::optional<std::string> data;  // set when the stream was whole and valid
  std::string error;                // why it was not
};

// Inflates one complete zlib stream. Fails on a corrupt or truncated stream,
// on bytes after its end, and when the output would exceed `limit` bytes.
InflateResult InflateZlib(std::string_view stream, size_t limit);

}  // namespace korvane
