#pragma once
// A URL split into the parts WinInet asks for. Escapes in the path and in the
// extra information (query and fragment) are decoded, one byte per %XX,
// and the text is percent-encoded again the program's way (URLEncode), so an
// address arrives the same whether or not its caller encoded it first.
#include <windows.h>
#include <wininet.h>

#include <string>

struct THttpUrl {
  std::string Scheme;
  std::string Host;
  INTERNET_PORT Port = 0;  // as written, else the scheme's default
  std::string UserName;
  std::string Password;
  std::string Path;       // percent-encoded
  std::string ExtraInfo;  // percent-encoded
  bool Secure = false;    // https: TLS with the certificate checked
  bool Valid = false;     // split, and a scheme that is fetched (http or https)

  // What the request line names: the path followed by the extra information.
  std::string Object() const { return Path + ExtraInfo; }
};

// A URL without "://" is taken as "http://" followed by it.
THttpUrl SplitHttpUrl(const std::string& url);

// A server's base address (with or without a trailing "/") followed by a
// path that begins with "/".
std::string ServerUrl(const std::string& base, const std::string& path);

// The flags every request of the URL is opened with besides its own.
DWORD RequestFlagsFor(const THttpUrl& url);
