/*
 * Compares two UTF-8 names without regard to case by decoding one code point at a time from each
 * and upper-casing both with the C library's wide-character rules in a "C.UTF-8" locale. ASCII is
 * folded directly, and a byte that starts no valid sequence gets a value above the Unicode range,
 * so it matches only the same byte.
 */
#include "WindowsNames.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

namespace korvane {
namespace {

locale_t UnicodeLocale() {
  // Created once and kept; when the system lacks the locale it stays null, and Upper then leaves
  // non-ASCII characters unchanged.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

// Next code point of UTF-8 text; a byte that starts no valid sequence stands
// for itself (mapped out of the way of real characters).
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // Counts the continuation bytes the lead byte announces; 9 marks a byte that cannot lead, such
  // as a continuation byte or 0xF8 and above.
  size_t extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 9;
  if (extra == 0 || extra == 9 || extra > s.size() - i - 1) {
    ++i;
    return extra == 0 ? b : 0x110000u + b;
  }
  // 0x3F >> extra keeps the lead byte's payload bits: 0x1F for two-byte, 0x0F for three-byte and
  // 0x07 for four-byte sequences.
  uint32_t cp = b & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    // Only the lead byte is consumed, so the next byte is decoded again as a start of its own.
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0x110000u + b;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return cp;
}

uint32_t Upper(uint32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
  if (cp >= 0x110000u) return cp;
  const locale_t locale = UnicodeLocale();
  if (locale == static_cast<locale_t>(0)) return cp;
  return static_cast<uint32_t>(towupper_l(static_cast<wint_t>(cp), locale));
}

}  // namespace

bool SameWindowsName(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (Upper(NextCodePoint(a, i)) != Upper(NextCodePoint(b, j))) return false;
  }
  // Both names must be used up: "ab" against "a" stops with one side left and fails.
  return i == a.size() && j == b.size();
}

}  // namespace korvane
