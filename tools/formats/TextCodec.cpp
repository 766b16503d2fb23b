/*
 * Converts UTF-16LE and Windows-1252 text to UTF-8, and checks whether text is valid UTF-8. Both
 * converters stop at the first NUL and pass every code point through AppendUtf8, which substitutes
 * U+FFFD for surrogates and for values beyond U+10FFFF.
 */
#include "TextCodec.h"

namespace korvane {

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf16LeToUtf8(ByteView units) {
  std::string out;
  // An odd trailing byte is ignored.
  const uint64_t count = units.Size() / 2;
  for (uint64_t i = 0; i < count; ++i) {
    const uint32_t u = *units.U16(i * 2);
    if (u == 0) break;
    // A high surrogate pairs only with a following low one; for example, 0xD83D followed by 0xDE00
    // combines to U+1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
      const uint32_t low = *units.U16((i + 1) * 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    AppendUtf8(out, u);  // an unpaired surrogate turns into U+FFFD
  }
  return out;
}

std::string Cp1252ToUtf8(ByteView bytes) {
  // 0x80..0x9F differ from Latin-1; undefined positions map to U+FFFD.
  static const uint16_t kHigh[32] = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  std::string out;
  for (uint64_t i = 0; i < bytes.Size(); ++i) {
    const uint8_t b = *bytes.U8(i);
    if (b == 0) break;
    // Bytes below 0x80 and from 0xA0 on keep their value as the code point, as in Latin-1.
    AppendUtf8(out, (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b);
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    // The continuation bytes that the lead byte announces must fit in the remaining text.
    if (extra > text.size() - i - 1) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // The per-length minimum rejects overlong forms, such as C0 80 for U+0000; surrogates and
    // values past U+10FFFF are rejected too.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace korvane
