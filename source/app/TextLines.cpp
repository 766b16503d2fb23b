/*
 * Converts between file bytes and UTF-8 lines in both directions. DecodeTextLines picks the
 * encoding from a byte-order mark, using ANSI when there is none, converts the whole text to UTF-8
 * and then splits it into lines. EncodeTextLines tries ANSI line by line. At the first line that
 * does not survive the round trip, it starts over and writes UTF-8 with a mark.
 */
#include "TextLines.h"

#include "StringConv.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// Each pair of bytes makes one code unit in the given byte order. Halving the size drops an odd
// last byte. Example: the LE bytes 41 00 give U+0041.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::wstring wide(bytes.size() / 2, L'\0');
  for (size_t i = 0; i < wide.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(bytes[2 * i]);
    const auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
    wide[i] = static_cast<wchar_t>(bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0));
  }
  return Narrow(wide);
}

std::string ToUtf8(std::string_view bytes) {
  // The mark is cut off before conversion, so it never reaches the first line.
  if (bytes.substr(0, 3) == kUtf8Bom) return std::string(bytes.substr(3));
  if (bytes.substr(0, 2) == kUtf16LeBom) return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.substr(0, 2) == kUtf16BeBom) return Utf16ToUtf8(bytes.substr(2), true);
  return AnsiToUtf8(bytes);
}

}  // namespace

std::vector<std::string> DecodeTextLines(std::string_view bytes) {
  const std::string text = ToUtf8(bytes);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // CR LF counts as one break, but LF CR counts as two: "x\n\ry" gives "x", "", "y".
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::string EncodeTextLines(const std::vector<std::string>& lines) {
  std::string ansi;
  for (const std::string& line : lines) {
    const std::string encoded = Utf8ToAnsi(line);
    // If a line's ANSI form does not convert back to the same UTF-8, characters were lost to '?'.
    // Then every line, including the ones already encoded, is written again as UTF-8 after its
    // mark, and the partial ANSI text is discarded.
    if (AnsiToUtf8(encoded) != line) {
      std::string utf8(kUtf8Bom);
      for (const std::string& l : lines) utf8.append(l).append("\r\n");
      return utf8;
    }
    ansi.append(encoded).append("\r\n");
  }
  return ansi;
}
