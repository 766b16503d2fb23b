#pragma once
// One HTTP request over WinInet that follows redirects itself: a bounded
// number of them, never from https down to http, a 303 turning into a GET,
// the other redirects repeating the method and body. (Left to itself, WinInet
// may chase an endless redirect for ever.)
#include <windows.h>
#include <wininet.h>

#include <functional>
#include <string>

#include "HttpUrl.h"
#include "UniqueHandle.h"

struct THttpRequestSpec {
  std::wstring Verb = L"GET";
  std::string Headers;  // extra request headers, each ending in CR LF
  std::string Body;
  DWORD ConnectTimeoutMs = 0;  // 0: WinInet's own
  DWORD ReceiveTimeoutMs = 0;
  DWORD_PTR Context = 0;  // carried by the connection and request handles
};

class THttpExchange {
 public:
  static constexpr int kMaxRedirects = 10;

  // Called with the absolute address of every redirect before it is followed.
  std::function<void(const std::string& newUrl)> OnRedirect;

  // Sends the request and follows redirects. True when an answer that is not
  // a redirect arrived (any status); false on a failure, whose Win32 or
  // WinInet code LastError() gives.
  bool Send(HINTERNET root, const THttpUrl& url, THttpRequestSpec spec);

  HINTERNET Request() const { return FRequest.get(); }
  HINTERNET Connection() const { return FConnection.get(); }
  DWORD StatusCode() const { return FStatusCode; }
  DWORD LastError() const { return FLastError; }
  const THttpUrl& Url() const { return FUrl; }
  // A response header (HTTP_QUERY_...); false when the answer has none.
  bool Header(DWORD query, std::string& value) const;

  // Closes the request and then the connection.
  void Close();

 private:
  bool Fail(DWORD error);
  bool SendOnce(HINTERNET root, const THttpRequestSpec& spec);

  THttpUrl FUrl;
  TInternetHandle FConnection;
  TInternetHandle FRequest;
  DWORD FStatusCode = 0;
  DWORD FLastError = 0;
};

// The text of a WinInet or Win32 error code.
std::string InternetErrorText(DWORD code);
