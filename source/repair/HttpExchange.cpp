/*
 * Sends HTTP requests over WinINet and follows redirects itself. Automatic redirection is off, and
 * Send reissues the request through SendOnce to each Location target, up to kMaxRedirects hops.
 * Each failure goes through Fail, which stores a non-zero error and closes the connection and
 * request handles. When a watch is given, the handles are registered with it and closed through
 * it. TWatchedRequest groups a watch, a root session and an exchange, and tears them down children
 * first. Helpers turn WinINet and system error codes into text.
 */
#include "HttpExchange.h"

#include <algorithm>
#include <vector>

#include "StringConv.h"
#include "SysErrorMessage.h"

namespace {

const wchar_t* const kAcceptTypes[] = {L"text/html", L"*/*", nullptr};

// Only these five codes are followed. Any other 3xx, such as 300 or 304, is returned to the
// caller.
bool IsRedirect(DWORD status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string AbsoluteUrl(const THttpUrl& url) {
  std::string text = url.Scheme + "://" + url.Host;
  const bool defaultPort = url.Port == (url.Secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT);
  if (!defaultPort) text += ":" + std::to_string(url.Port);
  return text + url.Object();
}

// The redirect target against the address that answered; empty when the two
// cannot be combined.
std::string CombineUrl(const THttpUrl& base, const std::string& location) {
  const std::wstring baseText = Widen(AbsoluteUrl(base));
  const std::wstring relative = Widen(location);
  // size goes in as the buffer's capacity in characters and comes back as the length of the
  // combined URL, which then bounds the view passed to Narrow.
  DWORD size = INTERNET_MAX_URL_LENGTH;
  std::vector<wchar_t> buffer(size + 1);
  if (!InternetCombineUrlW(baseText.c_str(), relative.c_str(), buffer.data(), &size, ICU_NO_ENCODE)) return "";
  return Narrow(std::wstring_view(buffer.data(), size));
}

void SetTimeout(HINTERNET handle, DWORD option, DWORD ms) {
  // A zero timeout leaves WinINet's own setting in place.
  if (ms) InternetSetOptionW(handle, option, &ms, sizeof ms);
}

}  // namespace

bool THttpExchange::Fail(DWORD error) {
  // A zero code is replaced, so the last error is never 0 after a failure.
  FLastError = error ? error : ERROR_INTERNET_INTERNAL_ERROR;
  Close();
  return false;
}

void THttpExchange::Close() {
  // With a watch, both handles are closed through the watch that tracks them. Without one,
  // resetting the owning pointers closes them.
  if (FWatch) {
    FWatch->Close(FRequest);
    FWatch->Close(FConnection);
  } else {
    FRequest.reset();
    FConnection.reset();
  }
}

bool THttpExchange::SendOnce(HINTERNET root, const THttpRequestSpec& spec) {
  // The previous hop's handles are closed and the status is zeroed first, so a failed hop leaves a
  // status code of 0.
  Close();
  FStatusCode = 0;
  FConnection.reset(InternetConnectW(root, Widen(FUrl.Host).c_str(), FUrl.Port, L"", L"",
                                     INTERNET_SERVICE_HTTP, 0, spec.Context));
  if (!FConnection) return Fail(GetLastError());
  if (FWatch) FWatch->Track(FConnection.get());
  // With auto-redirect off, 3xx answers come back here, so Send can count hops and refuse a move
  // from HTTPS to HTTP.
  const DWORD flags = RequestFlagsFor(FUrl) | INTERNET_FLAG_NO_AUTO_REDIRECT;
  FRequest.reset(HttpOpenRequestW(FConnection.get(), spec.Verb.c_str(), Widen(FUrl.Object()).c_str(), nullptr,
                                  nullptr, const_cast<const wchar_t**>(kAcceptTypes), flags, spec.Context));
  if (!FRequest) return Fail(GetLastError());
  if (FWatch) FWatch->Track(FRequest.get());
  SetTimeout(FRequest.get(), INTERNET_OPTION_CONNECT_TIMEOUT, spec.ConnectTimeoutMs);
  SetTimeout(FRequest.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, spec.ReceiveTimeoutMs);
  if (!spec.Headers.empty()) {
    const std::wstring headers = Widen(spec.Headers);
    if (!HttpAddRequestHeadersW(FRequest.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                                HTTP_ADDREQ_FLAG_ADD))
      return Fail(GetLastError());
  }
  // An empty body is sent as a null pointer with length 0.
  void* body = spec.Body.empty() ? nullptr : const_cast<char*>(spec.Body.data());
  if (!HttpSendRequestW(FRequest.get(), nullptr, 0, body, static_cast<DWORD>(spec.Body.size())))
    return Fail(GetLastError());
  if (FWatch) FWatch->Feed();
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!HttpQueryInfoW(FRequest.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
    return Fail(GetLastError());
  FStatusCode = status;
  return true;
}

bool THttpExchange::Send(HINTERNET root, const THttpUrl& url, THttpRequestSpec spec) {
  FUrl = url;
  FLastError = 0;
  FWatch = spec.Watch;
  // hop counts the redirects already followed. With kMaxRedirects = 2, the third redirect answer
  // fails with ERROR_HTTP_REDIRECT_FAILED.
  for (int hop = 0;; ++hop) {
    if (!FUrl.Valid) return Fail(ERROR_INTERNET_INVALID_URL);
    if (!SendOnce(root, spec)) return false;
    std::string location;
    // A redirect code without a usable Location header is returned as a successful answer.
    if (!IsRedirect(FStatusCode) || !Header(HTTP_QUERY_LOCATION, location) || location.empty()) return true;
    if (hop == kMaxRedirects) return Fail(ERROR_HTTP_REDIRECT_FAILED);
    const std::string next = CombineUrl(FUrl, location);
    THttpUrl nextUrl = SplitHttpUrl(next);
    if (next.empty() || !nextUrl.Valid) return Fail(ERROR_INTERNET_INVALID_URL);
    if (FUrl.Secure && !nextUrl.Secure) return Fail(ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR);
    // A 303 turns the request into a bodiless GET, but HEAD stays HEAD. The other redirect codes
    // keep the verb and the body.
    if (FStatusCode == 303 && spec.Verb != L"HEAD") {
      spec.Verb = L"GET";
      spec.Body.clear();
    }
    // OnRedirect hears each absolute target before it is requested.
    if (OnRedirect) OnRedirect(next);
    FUrl = std::move(nextUrl);
  }
}

bool THttpExchange::Header(DWORD query, std::string& value) const {
  if (!FRequest) return false;
  DWORD size = 0;
  // The first query, with no buffer, only learns the size in bytes. Any error other than
  // ERROR_INSUFFICIENT_BUFFER, such as a missing header, gives false.
  HttpQueryInfoW(FRequest.get(), query, nullptr, &size, nullptr);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return false;
  // One extra character leaves room for the terminator. After the second query, size holds the
  // byte length without it, and the text is cut to that.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (!HttpQueryInfoW(FRequest.get(), query, text.data(), &size, nullptr)) return false;
  text.resize(size / sizeof(wchar_t));
  value = Narrow(text);
  return true;
}

TWatchedRequest::TWatchedRequest(const wchar_t* agent, DWORD timeoutMs)
    : Watch(TRequestWatch::Start(timeoutMs)),
      FRoot(InternetOpenW(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)) {
  // The root session is tracked from construction, so the destructor can close it through the
  // watch.
  Watch->Track(FRoot.get());
}

// The exchange's request and connection close first, then the root session they were opened from,
// and only then does the watch stop.
TWatchedRequest::~TWatchedRequest() {
  Exchange.Close();
  Watch->Close(FRoot);
  Watch->Stop();
}

THttpRequestSpec TWatchedRequest::Spec(THttpRequestSpec spec) const {
  // Putting the shared watch in the spec makes the exchange register its handles with it.
  spec.Watch = Watch;
  return spec;
}

DWORD WatchTimeoutOf(const THttpRequestSpec& spec) {
  // The longer of the two timeouts is used. When both are zero, kDefaultRequestTimeoutMs applies.
  const DWORD longest = std::max(spec.ConnectTimeoutMs, spec.ReceiveTimeoutMs);
  return longest ? longest : kDefaultRequestTimeoutMs;
}

std::string InternetErrorText(DWORD code) {
  // Codes in the WinINet range take their text from wininet.dll's message table. All other codes
  // go to SysErrorMessage.
  if (code >= INTERNET_ERROR_BASE && code <= INTERNET_ERROR_LAST) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   GetModuleHandleW(L"wininet.dll"), code, 0, reinterpret_cast<wchar_t*>(&text),
                                   0, nullptr);
    // When FormatMessageW fails, text stays null and n is 0, so the message is empty and the
    // numbered fallback is used.
    std::wstring message(text ? text : L"", n);
    if (text) LocalFree(text);
    // Trailing carriage returns, newlines and spaces are trimmed from the message.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
      message.pop_back();
    if (!message.empty()) return Narrow(message);
    return "Internet error " + std::to_string(code);
  }
  return SysErrorMessage(code);
}
