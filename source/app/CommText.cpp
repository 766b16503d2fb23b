/*
 * Text helpers that make no platform calls: file-size text, rounding a double to a byte count, URL
 * escaping, UTF-8 ranges and splitting.
 */
#include "CommText.h"

#include <charconv>
#include <cstdio>

#include "Utf16Text.h"

namespace {

void AppendPercentCode(std::string& out, unsigned code) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%%%02X", code);
  out += buf;
}

void AppendEncodedByte(std::string& out, unsigned char byte) {
  constexpr std::string_view kReserved = "*#%<>+ []";
  // Bytes 32 to 127 outside the reserved set stay as written; every other byte is escaped. A space
  // becomes "%20", and UTF-8 "ü" becomes "%C3%BC".
  if (byte >= 32 && byte <= 127 && kReserved.find(static_cast<char>(byte)) == std::string_view::npos)
    out += static_cast<char>(byte);
  else
    AppendPercentCode(out, byte);
}

std::string WithSeparator(std::string text, std::string_view separator) {
  const size_t dot = text.find('.');
  // Only the first dot is replaced; each pattern prints exactly one.
  if (dot != std::string::npos) text.replace(dot, 1, separator);
  return text;
}

}  // namespace

std::string FormatFileSizeText(int64_t count, std::string_view decimalSeparator) {
  struct Unit {
    int64_t size;
    const char* pattern;
  };
  static constexpr Unit kUnits[] = {
      {int64_t{1} << 30, "%.1f GB"}, {int64_t{1} << 20, "%.1f MB"}, {int64_t{1} << 10, "%.1f KB"}};
  char buf[64];
  for (const Unit& unit : kUnits) {
    // The first unit that fits wins: 1536 gives 1.5 against 1 KB, so "1.5 KB". Counts below 1024,
    // negatives included, fall through to bytes.
    if (count / unit.size >= 1) {
      std::snprintf(buf, sizeof buf, unit.pattern,
                    static_cast<double>(count) / static_cast<double>(unit.size));
      return WithSeparator(buf, decimalSeparator);
    }
  }
  return std::to_string(count) + " Byte(s)";
}

int64_t ByteCountFromDouble(double count) {
  char buf[512];
  // "%0.f" rounds to a whole number. The 512-byte buffer holds the largest finite doubles, about
  // 309 digits.
  const int n = std::snprintf(buf, sizeof buf, "%0.f", count);
  if (n <= 0 || n >= static_cast<int>(sizeof buf)) return 0;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(buf, buf + n, value);
  // Text that does not fit int64, or text such as "nan", fails to parse and gives 0.
  return ec == std::errc() && end == buf + n ? value : 0;
}

std::string URLEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendEncodedByte(out, static_cast<unsigned char>(c));
  return out;
}

std::string CharRange(uint16_t first, uint16_t last) {
  std::string out;
  // The 32-bit counter lets last = 0xFFFF end the loop; first above last gives "".
  for (uint32_t code = first; code <= last; ++code) AppendUtf8(out, code);
  return out;
}

std::vector<std::string> SplitString(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t sep; (sep = text.find(separator, start)) != std::string_view::npos; start = sep + 1)
    pieces.emplace_back(text.substr(start, sep - start));
  // The last piece is always added: "" gives one empty piece, and "a,," gives "a", "", "".
  pieces.emplace_back(text.substr(start));
  return pieces;
}
