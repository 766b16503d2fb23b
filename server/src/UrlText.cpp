/*
 * Holds the URL text helpers of the server: splitting a request target at "?", decoding paths
 * strictly and query strings leniently, percent-encoding, and cutting a path into checked folder
 * names. SplitPieces underlies both SplitPathNames and QueryParams::Parse, returning views into
 * the caller's text. QueryParams keeps decoded name and value pairs in arrival order and looks
 * names up without regard to case through SameText.
 */
#include "UrlText.h"

#include "TextCodec.h"
#include "TextUtils.h"

namespace korvane {
namespace {

// Longest single path name in bytes, and most names a path may hold, enforced by SplitPathNames.
constexpr size_t kMaxNameBytes = 255;
constexpr size_t kMaxNames = 64;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Always yields at least one piece: "" gives one empty piece, "a&&b" gives "a", "", "b". The
// pieces are views, so the text must outlive them.
std::vector<std::string_view> SplitPieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

RequestTarget SplitTarget(std::string_view target) {
  const size_t mark = target.find('?');
  // Only the first "?" splits; later ones stay in the query, and a target without "?" gets an
  // empty query.
  if (mark == std::string_view::npos) return {std::string(target), {}};
  return {std::string(target.substr(0, mark)), std::string(target.substr(mark + 1))};
}

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Fewer than two characters after "%" makes the whole path invalid, as do non-hex digits and
    // "%00"; unlike query decoding, "+" stays "+".
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = HexValue(text[i + 1]);
    const int lo = HexValue(text[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

std::optional<std::string> DecodeRequestPath(std::string_view rawPath) {
  auto decoded = PercentDecode(rawPath);
  // A failed decode stays nullopt and valid UTF-8 is returned as decoded; otherwise each decoded
  // byte is passed on its own to AppendUtf8.
  if (!decoded || IsValidUtf8(*decoded)) return decoded;
  std::string utf8;
  for (const char c : *decoded) AppendUtf8(utf8, static_cast<unsigned char>(c));
  return utf8;
}

std::string DecodeQueryComponent(std::string_view text) {
  // Lenient, as browsers and the program send queries unencoded at times: an
  // escape that is not one (or an escaped NUL) stays as written.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0 &&
               (text[i + 1] != '0' || text[i + 2] != '0')) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string PercentEncode(std::string_view text, bool keepSlash) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Letters, digits and "-._~" pass through, plus "/" when keepSlash is set; every other byte
    // becomes "%" and two uppercase hex digits, so "a b/c" without keepSlash gives "a%20b%2Fc".
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~' || (keepSlash && c == '/');
    if (unreserved) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::optional<std::vector<std::string>> SplitPathNames(std::string_view path) {
  std::vector<std::string> names;
  for (const std::string_view name : SplitPieces(path, '/')) {
    // Empty names are skipped, so "//a//b/" gives "a" and "b".
    if (name.empty()) continue;
    if (name == "." || name == ".." || name.size() > kMaxNameBytes) return std::nullopt;
    for (const char ch : name) {
      // Control bytes, backslash and DEL anywhere in a name refuse the whole path.
      if (static_cast<unsigned char>(ch) < 0x20 || ch == '\\' || ch == 0x7F) return std::nullopt;
    }
    names.emplace_back(name);
    // Checked after adding, so the 65th name is the one that refuses the path.
    if (names.size() > kMaxNames) return std::nullopt;
  }
  return names;
}

QueryParams QueryParams::Parse(std::string_view raw) {
  QueryParams params;
  for (const std::string_view piece : SplitPieces(raw, '&')) {
    // Empty pieces from "&&" or a trailing "&" are skipped; a piece with no "=" becomes a name
    // with an empty value, and repeated names are all kept.
    if (piece.empty()) continue;
    const size_t eq = piece.find('=');
    params.items_.emplace_back(DecodeQueryComponent(piece.substr(0, eq)),
                               eq == std::string_view::npos ? std::string() : DecodeQueryComponent(piece.substr(eq + 1)));
  }
  return params;
}

const std::string* QueryParams::Find(std::string_view key) const {
  // The first matching pair wins, so for "q=a&q=b" the value is "a".
  for (const auto& [k, v] : items_)
    if (SameText(k, key)) return &v;
  return nullptr;
}

std::string QueryParams::Get(std::string_view key) const {
  const std::string* value = Find(key);
  // A missing name and an empty value both give ""; Find tells them apart.
  return value ? *value : std::string();
}

}  // namespace korvane
