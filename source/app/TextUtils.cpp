/*
 * Builds case-insensitive comparisons on one ASCII fold. CompareText compares byte by byte after
 * AsciiLower, and SameText, StartsWithText, EndsWithText, FindText and the header's TextLess all
 * rely on it. The remaining functions are separate helpers for trimming, replacing and parsing.
 */
#include "TextUtils.h"

#include <charconv>

// Only A-Z and a-z change. Bytes 0x80 and up, such as those of UTF-8 sequences, pass through as
// they are, so non-ASCII letters never match across case.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

int CompareText(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // Bytes are compared as unsigned, so bytes 0x80 and up sort after all ASCII, whatever the
    // signedness of char.
    const auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When the shared part is equal, the shorter text comes first: "AB" sorts before "abc".
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
  // The size check avoids the byte loop when the lengths differ.
  return a.size() == b.size() && CompareText(a, b) == 0;
}

bool StartsWithText(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

bool EndsWithText(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

size_t FindText(std::string_view s, std::string_view needle) {
  // An empty needle is found at position 0, even in an empty text.
  if (needle.empty()) return 0;
  if (needle.size() > s.size()) return std::string_view::npos;
  for (size_t i = 0; i + needle.size() <= s.size(); ++i)
    if (SameText(s.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

std::string Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  // e is at least b here, because a non-blank byte exists.
  const size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  if (from.empty()) return s;
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    // The search resumes after the inserted text, so a replacement that contains the searched
    // text, such as "a" to "aa", cannot loop forever.
    pos += to.size();
  }
  return s;
}

bool TryParseInteger(std::string_view text, long long& value) {
  const std::string t = Trim(text);
  if (t.empty()) return false;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  // std::from_chars accepts '-' but not '+', so one leading '+' is skipped here.
  if (*first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  // Overflow makes ec non-zero, and trailing bytes leave end short of last, so "12x" and
  // "99999999999999999999" both fail.
  return ec == std::errc() && end == last;
}
