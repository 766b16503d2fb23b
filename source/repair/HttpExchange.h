#pragma once
// One HTTP request over WinInet that follows redirects itself: a bounded
// number of them, never from https down to http, a 303 turning into a GET,
// the other redirects repeating the method and body. (Left to itself, WinInet
// may chase an endless redirect for ever.)
#include <windows.h>
#include <wininet.h>

#include <functional>
#include <memory>
#include <string>

#include "HttpUrl.h"
#include "RequestWatchdog.h"
#include "UniqueHandle.h"

struct THttpRequestSpec {
  std::wstring Verb = L"GET";
  std::string Headers;  // extra request headers, each ending in CR LF
  std::string Body;
  DWORD ConnectTimeoutMs = 0;  // 0: WinInet's own
  DWORD ReceiveTimeoutMs = 0;
  DWORD_PTR Context = 0;  // carried by the connection and request handles
  // When set, the handles are tracked by it and closed through it, and an
  // answer feeds it (RequestWatchdog.h).
  std::shared_ptr<TRequestWatch> Watch;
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
  std::shared_ptr<TRequestWatch> FWatch;
  TInternetHandle FConnection;
  TInternetHandle FRequest;
  DWORD FStatusCode = 0;
  DWORD FLastError = 0;
};

// A root handle and one exchange on it, under one watch that is armed at
// once and closes them all. Shared between a caller and the worker of
// RunWatched; the last owner closes the handles.
class TWatchedRequest {
 public:
  // Root() is null when the root handle cannot be opened (agent may be null).
  TWatchedRequest(const wchar_t* agent, DWORD timeoutMs);
  ~TWatchedRequest();
  TWatchedRequest(const TWatchedRequest&) = delete;
  TWatchedRequest& operator=(const TWatchedRequest&) = delete;

  HINTERNET Root() const { return FRoot.get(); }
  // A request spec for this request's exchange: its watch set.
  THttpRequestSpec Spec(THttpRequestSpec spec) const;

  const std::shared_ptr<TRequestWatch> Watch;
  THttpExchange Exchange;

 private:
  TInternetHandle FRoot;
};

// The time-out a watch gives a request that leaves WinInet its own.
inline constexpr DWORD kDefaultRequestTimeoutMs = 60000;
DWORD WatchTimeoutOf(const THttpRequestSpec& spec);

// The text of a WinInet or Win32 error code.
std::string InternetErrorText(DWORD code);
