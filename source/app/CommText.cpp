#include "CommText.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i; a malformed byte
// becomes U+FFFD, as the system's converter does.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  char32_t min;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendPercentCode(std::string& out, unsigned code) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%%%02X", code);
  out += buf;
}

void AppendEncodedUnit(std::string& out, char16_t unit) {
  constexpr std::string_view kReserved = "*#%<>+ []";
  if (unit >= 32 && unit <= 127 && kReserved.find(static_cast<char>(unit)) == std::string_view::npos)
    out += static_cast<char>(unit);
  else
    AppendPercentCode(out, unit);
}

std::string WithSeparator(std::string text, std::string_view separator) {
  const size_t dot = text.find('.');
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
  const int n = std::snprintf(buf, sizeof buf, "%0.f", count);
  if (n <= 0 || n >= static_cast<int>(sizeof buf)) return 0;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(buf, buf + n, value);
  return ec == std::errc() && end == buf + n ? value : 0;
}

std::string URLEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = DecodeUtf8(text, i);
    if (cp < 0x10000) {
      AppendEncodedUnit(out, static_cast<char16_t>(cp));
    } else {
      const char32_t v = cp - 0x10000;
      AppendEncodedUnit(out, static_cast<char16_t>(0xD800 + (v >> 10)));
      AppendEncodedUnit(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
  return out;
}

std::string CharRange(uint16_t first, uint16_t last) {
  std::string out;
  for (uint32_t code = first; code <= last; ++code) AppendUtf8(out, code);
  return out;
}

std::vector<std::string> SplitString(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t sep; (sep = text.find(separator, start)) != std::string_view::npos; start = sep + 1)
    pieces.emplace_back(text.substr(start, sep - start));
  pieces.emplace_back(text.substr(start));
  return pieces;
}
