/*
 * Wraps zlib to write and read the program's data files, each one zlib stream. Compression is one
 * deflate call into a buffer sized by deflateBound. Inflation runs in 16 KiB chunks, so the output
 * can be checked against the caller's limit before any chunk past it is kept.
 */
#include "ZlibData.h"

#include <zlib.h>

#include <stdexcept>

namespace korvane {

std::string CompressZlib(std::string_view bytes) {
  // zlib takes its input count as a 32-bit uInt, so larger input cannot be handed over in one
  // call.
  if (bytes.size() > 0xFFFFFFFFu) throw std::length_error("data too large for one zlib call");
  z_stream z{};
  if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit failed");
  std::string out;
  // deflateBound is the worst-case compressed size, so a single Z_FINISH call has room to end the
  // stream.
  out.resize(deflateBound(&z, static_cast<uLong>(bytes.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
  return out;
}

InflateResult InflateZlib(std::string_view stream, size_t limit) {
  InflateResult result;
  if (stream.size() > 0xFFFFFFFFu) {
    result.error = "compressed data too large";
    return result;
  }
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    result.error = "inflateInit failed";
    return result;
  }
  std::string out;
  char chunk[16384];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    const size_t produced = sizeof chunk - z.avail_out;
    // Checked before appending, so the output never grows past the limit: with the 1 GiB limit of
    // the mklib commands, a chunk bringing the total to 1 GiB plus one byte fails.
    if (out.size() + produced > limit) {
      result.error = "inflated data exceeds the size limit";
      inflateEnd(&z);
      return result;
    }
    out.append(chunk, produced);
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;  // input ended before the stream did
  }
  // Read before inflateEnd releases the stream's state.
  const uInt trailing = z.avail_in;
  const char* message = z.msg;
  inflateEnd(&z);
  if (rc != Z_STREAM_END) {
    result.error = message ? message : "truncated zlib stream";
    return result;
  }
  // A valid stream followed by extra bytes is refused, since the format allows nothing after it.
  if (trailing != 0) {
    result.error = "bytes after the end of the zlib stream";
    return result;
  }
  result.data = std::move(out);
  return result;
}

}  // namespace korvane
