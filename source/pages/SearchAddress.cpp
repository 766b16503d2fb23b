/*
 * Turns typed text into the site's search address, with the trimmed query appended after "?q=".
 */
#include "SearchAddress.h"

#include <cstdio>

#include "TextUtils.h"

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string SearchQueryUrl(const std::string& searchHome, std::string_view text) {
  const std::string query = Trim(text);
  if (query.empty()) return searchHome;
  std::string url = searchHome + "?q=";
  for (unsigned char c : query) {
    if (Unreserved(c)) {
      url += static_cast<char>(c);
    } else {
      char escape[4];
      // Each other byte becomes a percent sign and two uppercase hex digits, so a space becomes
      // "%20", not "+".
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      url += escape;
    }
  }
  return url;
}
