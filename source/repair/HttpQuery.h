#pragma once
// The size the server announces for a file, from an HTTP HEAD request.
#include <windows.h>

#include <cstdint>
#include <string>

// The user agent of the size queries.
inline constexpr char kSizeQueryAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0; Maxthon)";

// Blanks of the URL are sent as %20. Redirects are followed. The announced
// Content-Length; -1 when the answer has none; 0 on any failure (no answer
// within the time-out, an error status, a length beyond 2 GiB - 1).
int32_t RemoteFileSize(const std::string& url, DWORD readTimeoutMs);

// The pooled downloads' variant, with the longer read time-out of 5000 ms.
int32_t QueryRemoteFileSize(const std::string& url);
