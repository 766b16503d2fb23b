/*
 * Checks InflateZlib, which inflates a zlib stream in chunks of a given size and hands each piece
 * to a callback, returning an error message or an empty string. The tests compress sample text
 * with zlib at level 9 and compare what the callback collected.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "ZlibInflate.h"

namespace {

std::string Compress(const std::string& data) {
  // compressBound gives the worst-case output size, and compress2 then shrinks size to what it
  // actually wrote.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                      reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), 9),
            Z_OK);
  out.resize(size);
  return out;
}

// Text that does not compress to nothing, larger than several chunks.
std::string SampleText(size_t size) {
  std::string s;
  unsigned x = 12345;
  while (s.size() < size) {
    // A linear congruential step varies the names, so the text does not compress to almost
    // nothing.
    x = x * 1103515245u + 12345u;
    s += "<File FileName=\"f" + std::to_string(x % 100000) + ".dll\"/>\n";
  }
  // Cuts the text to exactly size, possibly in the middle of an element.
  s.resize(size);
  return s;
}

struct Inflated {
  std::string data;
  size_t largestPiece = 0;
  std::string error;
};

// Collects every piece and records the largest piece's size; the chunk size is passed straight on
// to InflateZlib.
Inflated InflateAll(const std::string& compressed, size_t chunk = 16534) {
  Inflated r;
  r.error = InflateZlib(compressed, chunk, [&r](const char* d, size_t n) {
    r.data.append(d, n);
    if (n > r.largestPiece) r.largestPiece = n;
  });
  return r;
}

}  // namespace

TEST(ZlibInflate, DeliversEverythingInBoundedPieces) {
  const std::string text = SampleText(200000);
  const Inflated r = InflateAll(Compress(text));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.data, text);
  // The 200000 bytes span many chunks, and the largest piece equals the chunk size, so no piece
  // exceeds it.
  EXPECT_EQ(r.largestPiece, 16534u);
}

TEST(ZlibInflate, EmptyContentIsNoError) {
  const Inflated r = InflateAll(Compress(""));
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.data, "");
}

TEST(ZlibInflate, IgnoresBytesAfterTheStream) {
  // Bytes after the end of the zlib stream are not read.
  const Inflated r = InflateAll(Compress("hello") + "trailing");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.data, "hello");
}

TEST(ZlibInflate, FailuresCarryAMessageAndKeepWhatWasInflated) {
  const std::string text = SampleText(100000);
  const std::string whole = Compress(text);

  const Inflated truncated = InflateAll(whole.substr(0, whole.size() / 2));
  EXPECT_NE(truncated.error, "");
  EXPECT_GT(truncated.data.size(), 0u);
  EXPECT_LT(truncated.data.size(), text.size());
  // Whatever was delivered before the failure is a correct prefix of the text.
  EXPECT_EQ(truncated.data, text.substr(0, truncated.data.size()));

  std::string corrupt = whole;
  corrupt[corrupt.size() - 1] ^= 0x55;  // Adler-32 trailer
  const Inflated badSum = InflateAll(corrupt);
  EXPECT_NE(badSum.error, "");
  EXPECT_EQ(badSum.data, text) << "the content came before the check failed";

  // Empty input, text that is not zlib, and a lone header byte all fail with nothing delivered.
  for (const std::string& junk : {std::string(), std::string("not zlib at all"), std::string("\x78")}) {
    const Inflated r = InflateAll(junk);
    EXPECT_NE(r.error, "") << junk;
    EXPECT_EQ(r.data, "");
  }
}
