#pragma once
// One HTTP request whose answer is short text: the form posts and the
// version queries of the maker's site.
#include <cstddef>
#include <string>

#include "HttpExchange.h"

// Sends the request (redirects followed) and reads the answer as UTF-8 text
// without a byte-order mark. Throws std::runtime_error naming the address on
// a connection failure, a status other than 2xx, or an answer longer than
// maxBytes (a text answer that long is not what was asked for).
std::string FetchHttpText(const std::string& url, const THttpRequestSpec& spec, size_t maxBytes = 1 << 20);
// The same, the answer's bytes as they came (a small binary file).
std::string FetchHttpBytes(const std::string& url, const THttpRequestSpec& spec, size_t maxBytes);
