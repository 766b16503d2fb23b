/*
 * Turns dotted version texts into four integers and orders two versions by one 64-bit number built
 * from their zero-padded fields. It also reads the bare integer a site answers with. ParseVersion
 * turns dots into commas and reuses the comma-list splitter, and ToInt accepts only a whole,
 * optionally plus-signed decimal.
 */
#include "VersionText.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The comma-separated list reading of the text: parts end at commas and at
// blanks, blanks around a comma are skipped, a part may be double-quoted
// (a doubled quote inside stands for one), and a comma at the very end adds
// an empty last part.
std::vector<std::string> SplitCommaText(std::string_view text) {
  std::vector<std::string> parts;
  size_t i = 0;
  const size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  while (i < n) {
    std::string part;
    if (text[i] == '"') {
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            part += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        part += text[i++];
      }
    } else {
      while (i < n && !IsBlank(text[i]) && text[i] != ',') part += text[i++];
    }
    parts.push_back(std::move(part));
    skipBlanks();
    if (i < n && text[i] == ',') {
      // A comma that is the last character adds an empty part: "1,2," gives "1", "2" and "".
      if (i + 1 == n) parts.emplace_back();
      ++i;
      skipBlanks();
    }
  }
  return parts;
}

int32_t ToInt(const std::string& text, int32_t fallback) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // Empty text, overflow or trailing characters give the fallback: "12a" and a lone "+" both do.
  if (first == last || error != std::errc() || end != last) return fallback;
  return value;
}

int64_t VersionNumber(const TFileVersionRec& v) {
  char text[64];
  const int len = std::snprintf(text, sizeof text, "%4.4d%4.4d%6.6d%4.4d", static_cast<int>(v.Major),
                                static_cast<int>(v.Minor), static_cast<int>(v.Release), static_cast<int>(v.Build));
  if (len <= 0 || len >= static_cast<int>(sizeof text)) return 0;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text, text + len, value);
  return (error == std::errc() && end == text + len) ? value : 0;
}

}  // namespace

TFileVersionRec ParseVersion(std::string_view AText) {
  TFileVersionRec result{1, 0, 0, 0};
  size_t dots = 0;
  for (char c : AText) dots += c == '.';
  if (dots <= 2) return result;
  std::string text(AText);
  for (char& c : text)
    if (c == '.') c = ',';
  const std::vector<std::string> parts = SplitCommaText(text);
  auto part = [&](size_t i, int32_t fallback) { return i < parts.size() ? ToInt(parts[i], fallback) : fallback; };
  result.Major = part(0, 1);
  result.Minor = part(1, 0);
  result.Release = part(2, 0);
  result.Build = part(3, 0);
  return result;
}

int CompareVersion(const TFileVersionRec& A, const TFileVersionRec& B) {
  const int64_t a = VersionNumber(A);
  const int64_t b = VersionNumber(B);
  return a > b ? 1 : (a < b ? -1 : 0);
}

int32_t LibraryVersionFromAnswer(std::string_view body) {
  size_t first = 0;
  size_t last = body.size();
  while (first < last && IsBlank(body[first])) ++first;
  while (last > first && IsBlank(body[last - 1])) --last;
  // Every character up to a space is trimmed from both ends first, so "  42\r\n" gives 42 and an
  // empty body gives -1.
  return ToInt(std::string(body.substr(first, last - first)), -1);
}
