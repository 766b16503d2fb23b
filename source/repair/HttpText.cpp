/*
 * Fetches a whole answer into memory under a request watch. FetchHttpBytes makes a TWatchedRequest
 * with the spec's watch time-out and runs Fetch on a worker through RunWatched. A result or an
 * error message comes back through shared state. Fetch sends the request, throws on a non-2xx
 * status with its status text, then ReadAnswer reads until a read returns no bytes. FetchHttpText
 * drops a leading byte-order mark from the bytes.
 */
#include "HttpText.h"

#include <windows.h>

#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void ThrowInternetError(const std::string& url, DWORD code) {
  throw std::runtime_error(url + ": " + InternetErrorText(code));
}

// Every read, the last empty one included, feeds the watch, so the time-out counts from the latest
// progress. The size check comes before appending: with maxBytes 100, 96 held and 8 more read, it
// throws.
std::string ReadAnswer(HINTERNET request, TRequestWatch& watch, const std::string& url, size_t maxBytes) {
  std::string answer;
  char buffer[8192];
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(request, buffer, sizeof buffer, &got)) ThrowInternetError(url, GetLastError());
    watch.Feed();
    if (got == 0) break;
    if (answer.size() + got > maxBytes) throw std::runtime_error(url + ": the answer is too long");
    answer.append(buffer, got);
  }
  return answer;
}

std::string Fetch(TWatchedRequest& request, const std::string& url, const THttpRequestSpec& spec, size_t maxBytes) {
  THttpExchange& exchange = request.Exchange;
  if (!exchange.Send(request.Root(), SplitHttpUrl(url), spec)) ThrowInternetError(url, exchange.LastError());
  const DWORD status = exchange.StatusCode();
  // The message reads "url: HTTP 404", followed by the reason text when the server sent one.
  if (status < 200 || status > 299) {
    std::string reason;
    exchange.Header(HTTP_QUERY_STATUS_TEXT, reason);
    throw std::runtime_error(url + ": HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason));
  }
  return ReadAnswer(exchange.Request(), *request.Watch, url, maxBytes);
}

}  // namespace

std::string FetchHttpText(const std::string& url, const THttpRequestSpec& spec, size_t maxBytes) {
  std::string answer = FetchHttpBytes(url, spec, maxBytes);
  // The text is kept as UTF-8; a byte-order mark is no part of it.
  if (answer.compare(0, 3, "\xEF\xBB\xBF") == 0) answer.erase(0, 3);
  return answer;
}

std::string FetchHttpBytes(const std::string& url, const THttpRequestSpec& spec, size_t maxBytes) {
  struct TState {
    explicit TState(DWORD timeoutMs) : Request(nullptr, timeoutMs) {}
    TWatchedRequest Request;
    std::string Answer;
    std::string Error;
  };
  const auto state = std::make_shared<TState>(WatchTimeoutOf(spec));
  if (!state->Request.Root()) ThrowInternetError(url, GetLastError());
  const THttpRequestSpec watched = state->Request.Spec(spec);
  // Exceptions are caught inside the worker and kept as text, since the thread entry swallows
  // anything that escapes; the caller rethrows them below.
  const bool ended = RunWatched(state->Request.Watch, [state, url, watched, maxBytes] {
    try {
      state->Answer = Fetch(state->Request, url, watched, maxBytes);
    } catch (const std::exception& e) {
      state->Error = e.what();
    }
  });
  // A give-up is reported as WinInet's time-out error, and the state is not read because the
  // worker may still be writing it.
  if (!ended) ThrowInternetError(url, ERROR_INTERNET_TIMEOUT);
  if (!state->Error.empty()) throw std::runtime_error(state->Error);
  return state->Answer;
}
