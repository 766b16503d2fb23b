/*
 * Inflates a zlib stream from memory through one reused output chunk, handing zlib the input in
 * pieces no larger than its unsigned counter holds. InflateStream calls inflateEnd on every return
 * once inflateInit has succeeded.
 */
#include "ZlibInflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

struct InflateStream {
  z_stream z{};
  bool open = false;
  ~InflateStream() {
    if (open) inflateEnd(&z);
  }
};

std::string ZlibMessage(const z_stream& z, int code) {
  if (z.msg) return z.msg;
  return zError(code);
}

}  // namespace

std::string InflateZlib(std::string_view compressed, size_t chunkSize, const TInflateSink& sink) {
  // A zero chunk would leave inflate no output room on every call, so at least one byte is used.
  if (chunkSize == 0) chunkSize = 1;
  InflateStream s;
  const int init = inflateInit(&s.z);
  if (init != Z_OK) return ZlibMessage(s.z, init);
  s.open = true;

  constexpr size_t kMaxFeed = std::numeric_limits<uInt>::max();
  const char* input = compressed.data();
  size_t inputLeft = compressed.size();
  auto feed = [&] {
    // A new piece is given only when zlib has used up the previous one. For example, input longer
    // than the uInt maximum goes in two or more pieces.
    if (s.z.avail_in != 0 || inputLeft == 0) return;
    const size_t n = std::min(inputLeft, kMaxFeed);
    s.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
    s.z.avail_in = static_cast<uInt>(n);
    input += n;
    inputLeft -= n;
  };

  std::unique_ptr<char[]> chunk(new char[chunkSize]);
  for (;;) {
    feed();
    s.z.next_out = reinterpret_cast<Bytef*>(chunk.get());
    s.z.avail_out = static_cast<uInt>(chunkSize);
    const int ret = inflate(&s.z, Z_NO_FLUSH);
    const size_t got = chunkSize - s.z.avail_out;
    if (got) sink(chunk.get(), got);
    if (ret == Z_STREAM_END) return {};
    if (ret == Z_OK) continue;
    // A buffer error with all input used means the stream stopped before its end. Other failures
    // carry zlib's own message.
    if (ret == Z_BUF_ERROR && s.z.avail_in == 0 && inputLeft == 0)
      return "unexpected end of compressed data";
    return ZlibMessage(s.z, ret);
  }
}
