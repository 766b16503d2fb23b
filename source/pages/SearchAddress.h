#pragma once
// The addresses of the DLL information site's search. Portable.
#include <string>
#include <string_view>

// The search page with the query: home + "?q=" + the text without its outer
// blanks, its UTF-8 bytes percent-encoded except letters, digits and "-._~".
// An empty query gives the search page itself.
std::string SearchQueryUrl(const std::string& searchHome, std::string_view text);
