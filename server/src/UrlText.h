#pragma once
// Request targets: splitting, percent-decoding, and the names of a path.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct RequestTarget {
  std::string path;   // still percent-encoded
  std::string query;  // without the "?", still encoded
};

RequestTarget SplitTarget(std::string_view target);

// The pieces of a text between separators, empty ones included.
std::vector<std::string_view> SplitPieces(std::string_view text, char separator);

// Decodes %XX escapes; '+' stays as it is (it means a blank only in forms).
// Fails on a malformed escape and on an escaped NUL.
std::optional<std::string> PercentDecode(std::string_view text);
// Decodes a query component: '+' is a blank, %XX a byte; anything that is not
// a valid escape (and an escaped NUL) is kept as written.
std::string DecodeQueryComponent(std::string_view text);

// The decoded path of a request as UTF-8. The program escapes the UTF-8 bytes
// of each character ("%C3%BC" for ü); a path that does not decode to UTF-8
// (an older client's "%FC") is read as Latin-1 codes.
std::optional<std::string> DecodeRequestPath(std::string_view rawPath);

// Encodes everything but unreserved characters (and '/' when keepSlash).
std::string PercentEncode(std::string_view text, bool keepSlash);

// The names of a decoded path, empty segments dropped. Refuses what could
// climb out of a folder or that no Windows name can hold: "." and "..",
// backslashes, control characters, over-long names or paths.
std::optional<std::vector<std::string>> SplitPathNames(std::string_view decodedPath);

// Query parameters in order, decoded; keys are looked up without regard to
// ASCII case, as the maker's site always did.
class QueryParams {
 public:
  static QueryParams Parse(std::string_view rawQuery);
  const std::string* Find(std::string_view key) const;
  std::string Get(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

}  // namespace korvane
