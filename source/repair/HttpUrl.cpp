/*
 * Splits a URL into THttpUrl parts with InternetCrackUrlW and narrows each part back to the
 * program's strings. Path and extra information are normalised by decoding %XX escapes and
 * encoding again with URLEncode. The file also gives the flags a URL's requests are opened with,
 * and joins a server base address with a path.
 */
#include "HttpUrl.h"

#include <string_view>

#include "CommText.h"
#include "StringConv.h"
#include "TextUtils.h"

namespace {

// The WinInet maximum lengths, plus one for the terminating null.
constexpr DWORD kSchemeChars = INTERNET_MAX_SCHEME_LENGTH + 1;
constexpr DWORD kHostChars = INTERNET_MAX_HOST_NAME_LENGTH + 1;
constexpr DWORD kUserChars = INTERNET_MAX_USER_NAME_LENGTH + 1;
constexpr DWORD kPasswordChars = INTERNET_MAX_PASSWORD_LENGTH + 1;
constexpr DWORD kPathChars = INTERNET_MAX_PATH_LENGTH + 1;

// A hex digit's value in either case, or -1 for any other character, so DecodeEscapes can tell a
// real escape from a stray '%'.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes the byte XX, so an address encoded as URIs are (the UTF-8
// bytes of each character) comes back to its UTF-8 text; a '%' not followed
// by two hex digits stays as it is.
std::string DecodeEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // "a%20b" gives "a b"; "%zz" and a '%' in the last two places stay as written.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

THttpUrl SplitHttpUrl(const std::string& url) {
  THttpUrl result;
  const std::wstring full = Widen(url.find("://") == std::string::npos ? "http://" + url : url);
  // Each length goes in as the buffer's size, and InternetCrackUrlW replaces it with the length of
  // the part it copied; those lengths cut the views below.
  std::wstring scheme(kSchemeChars, L'\0'), host(kHostChars, L'\0'), user(kUserChars, L'\0'),
      password(kPasswordChars, L'\0'), path(kPathChars, L'\0'), extra(kPathChars, L'\0');
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof(parts);
  parts.lpszScheme = scheme.data();
  parts.dwSchemeLength = kSchemeChars;
  parts.lpszHostName = host.data();
  parts.dwHostNameLength = kHostChars;
  parts.lpszUserName = user.data();
  parts.dwUserNameLength = kUserChars;
  parts.lpszPassword = password.data();
  parts.dwPasswordLength = kPasswordChars;
  parts.lpszUrlPath = path.data();
  parts.dwUrlPathLength = kPathChars;
  parts.lpszExtraInfo = extra.data();
  parts.dwExtraInfoLength = kPathChars;
  // On failure the default result comes back: Valid false, and Path left empty rather than "/".
  if (!InternetCrackUrlW(full.c_str(), static_cast<DWORD>(full.size()), 0, &parts)) return result;

  result.Scheme = Narrow(std::wstring_view(scheme.c_str(), parts.dwSchemeLength));
  result.Host = Narrow(std::wstring_view(host.c_str(), parts.dwHostNameLength));
  result.UserName = Narrow(std::wstring_view(user.c_str(), parts.dwUserNameLength));
  result.Password = Narrow(std::wstring_view(password.c_str(), parts.dwPasswordLength));
  // Decoding before encoding makes "a%20b" and "a b" end as the same encoded path.
  result.Path = URLEncode(DecodeEscapes(Narrow(std::wstring_view(path.c_str(), parts.dwUrlPathLength))));
  result.ExtraInfo = URLEncode(DecodeEscapes(Narrow(std::wstring_view(extra.c_str(), parts.dwExtraInfoLength))));
  result.Port = parts.nPort;
  result.Secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  result.Valid = (parts.nScheme == INTERNET_SCHEME_HTTP || result.Secure) && !result.Host.empty();
  if (result.Path.empty()) result.Path.push_back('/');
  return result;
}

DWORD RequestFlagsFor(const THttpUrl& url) {
  // Fresh from the server every time, nothing left in the cache, no dialogs.
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI;
  if (url.Secure) flags |= INTERNET_FLAG_SECURE;
  return flags;
}

std::string ServerUrl(const std::string& base, const std::string& path) {
  std::string url = base;
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + path;
}
