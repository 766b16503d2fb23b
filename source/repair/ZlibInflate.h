#pragma once
// Inflating one zlib stream (RFC 1950) held in memory.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

using TInflateSink = std::function<void(const char* data, size_t size)>;

// Hands the inflated bytes to the sink in pieces of at most chunkSize bytes,
// in order. Returns an empty text on success, else the inflater's message;
// what the sink received before a failure stays received. Bytes after the
// end of the stream are ignored.
std::string InflateZlib(std::string_view compressed, size_t chunkSize, const TInflateSink& sink);
