/*
 * Tests for the shared text helpers: byte counts shown with units and a chosen decimal separator,
 * a checked double-to-int64 conversion, percent-encoding of URLs, UTF-8 strings built from
 * code-point ranges, and splitting at a delimiter. Each table streams its input so a failure names
 * the case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CommText.h"

namespace {

struct SizeCase {
  int64_t count;
  const char* expected;
};

// Negative counts stay in bytes. GB is the largest unit, so 5 << 40 becomes 5120.0 GB.
TEST(FormatFileSizeText, PicksTheUnitByWholeDivision) {
  const SizeCase cases[] = {
      {0, "0 Byte(s)"},
      {1023, "1023 Byte(s)"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {1048575, "1024.0 KB"},  // one byte short of a MB stays in KB, rounded up
      {1048576, "1.0 MB"},
      {1073741823, "1024.0 MB"},
      {1073741824, "1.0 GB"},
      {1610612736, "1.5 GB"},
      {int64_t{5} << 40, "5120.0 GB"},
      {-1, "-1 Byte(s)"},
      {-5000000000, "-5000000000 Byte(s)"},
  };
  for (const SizeCase& c : cases) EXPECT_EQ(FormatFileSizeText(c.count, "."), c.expected) << c.count;
}

TEST(FormatFileSizeText, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(FormatFileSizeText(1610612736, ","), "1,5 GB");
  EXPECT_EQ(FormatFileSizeText(1023, ","), "1023 Byte(s)");
  // The separator is inserted as given bytes. The literal is split so "\xB7" does not absorb the
  // "5".
  EXPECT_EQ(FormatFileSizeText(2560, "\xC2\xB7"), "2\xC2\xB7" "5 KB") << "multi-byte separator";
}

TEST(ByteCountFromDouble, RoundsAndRejectsWhatIsNoInt64) {
  EXPECT_EQ(ByteCountFromDouble(1610612736.0), 1610612736);
  EXPECT_EQ(ByteCountFromDouble(1023.4), 1023);
  EXPECT_EQ(ByteCountFromDouble(1023.6), 1024);
  EXPECT_EQ(ByteCountFromDouble(-12.0), -12);
  // Values outside int64, infinity and NaN all give 0 instead of an out-of-range cast.
  EXPECT_EQ(ByteCountFromDouble(1e19), 0) << "beyond int64";
  EXPECT_EQ(ByteCountFromDouble(1e300), 0);
  EXPECT_EQ(ByteCountFromDouble(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(ByteCountFromDouble(std::nan("")), 0);
}

// Space, tab, "#", "%", "<", ">", "+", "*", "[" and "]" are encoded, while "/", "?", "&" and "="
// stay as they are. Every byte from 0x80 up is encoded on its own.
TEST(URLEncode, EncodesReservedAndNonAsciiBytes) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://host/a b#c", "http://host/a%20b%23c"},
      {"/path?x=1&y=2", "/path?x=1&y=2"},
      {"*#%<>+ []", "%2A%23%25%3C%3E%2B%20%5B%5D"},
      {"tab\there", "tab%09here"},
      {"\x7F", "\x7F"},               // 127 is still in range
      {"\xC3\xA9", "%C3%A9"},                   // U+00E9: its UTF-8 bytes
      {"\xE4\xB8\xAD", "%E4%B8%AD"},            // U+4E2D
      {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},     // beyond the BMP: four bytes, no surrogates
      {"\xD1\x84\xD0\xB0.dll", "%D1%84%D0%B0.dll"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(URLEncode(in), out) << in;
}

TEST(CharRange, ListsEveryCodeInclusive) {
  EXPECT_EQ(CharRange('a', 'e'), "abcde");
  EXPECT_EQ(CharRange('x', 'x'), "x");
  EXPECT_EQ(CharRange('e', 'a'), "");
  // Codes above 0x7F come out as UTF-8, for example 0xE9 as C3 A9.
  EXPECT_EQ(CharRange(0xE9, 0xEA), "\xC3\xA9\xC3\xAA");
  // The surrogate 0xD800 is written as U+FFFD (EF BF BD).
  EXPECT_EQ(CharRange(0xD7FF, 0xD800), "\xED\x9F\xBF\xEF\xBF\xBD") << "lone surrogate";
  EXPECT_EQ(CharRange(0xFFFF, 0xFFFF), "\xEF\xBF\xBF") << "the top code ends the loop";
  // There are 128 one-byte codes and 1920 two-byte codes (0x80–0x7FF). The 61440 non-surrogate
  // three-byte codes count 3 bytes each, and the 2048 surrogates become three-byte replacements.
  EXPECT_EQ(CharRange(0, 0xFFFF).size(), 128u + 1920u * 2 + (63488u - 2048u) * 3 + 2048u * 3);
}

TEST(SplitString, KeepsEmptyPiecesAndTheTail) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitString("a,b,", ','), (V{"a", "b", ""}));
  EXPECT_EQ(SplitString("a,,b", ','), (V{"a", "", "b"}));
  EXPECT_EQ(SplitString(",a", ','), (V{"", "a"}));
  EXPECT_EQ(SplitString("abc", ','), (V{"abc"}));
  // Empty input still yields one empty piece.
  EXPECT_EQ(SplitString("", ','), (V{""}));
  EXPECT_EQ(SplitString("\xC3\xA9|x", '|'), (V{"\xC3\xA9", "x"}));
}

}  // namespace
