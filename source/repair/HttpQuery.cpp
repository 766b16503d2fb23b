/*
 * Asks a server for a file's size with a HEAD request run on a watched worker thread. AskSize
 * builds the spec and a shared state that holds a TWatchedRequest. RunWatched runs SizeFrom on the
 * worker, which stores the parsed Content-Length in that state. The caller reads the state only
 * when the worker has ended. RemoteFileSize turns any exception into 0.
 */
#include "HttpQuery.h"

#include <charconv>
#include <memory>

#include "HttpExchange.h"
#include "StringConv.h"
#include "TextUtils.h"

namespace {

// A status outside 2xx gives 0, and a 2xx without Content-Length gives -1. For example, " 1234 "
// trims to "1234" and yields 1234, while "12x", "-5" or "3000000000" give 0.
int32_t SizeFrom(THttpExchange& exchange, HINTERNET root, const THttpUrl& target, const THttpRequestSpec& spec) {
  if (!exchange.Send(root, target, spec)) return 0;
  if (exchange.StatusCode() < 200 || exchange.StatusCode() > 299) return 0;
  std::string length;
  if (!exchange.Header(HTTP_QUERY_CONTENT_LENGTH, length)) return -1;
  length = Trim(length);
  int64_t value = -1;
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), value);
  if (error != std::errc() || end != length.data() + length.size() || value < 0 || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

int32_t AskSize(const std::string& url, DWORD readTimeoutMs) {
  const THttpUrl target = SplitHttpUrl(ReplaceAll(url, " ", "%20"));
  // A dead host must not hold the caller longer than a silent one does.
  THttpRequestSpec spec;
  spec.Verb = L"HEAD";
  spec.ConnectTimeoutMs = readTimeoutMs;
  spec.ReceiveTimeoutMs = readTimeoutMs;
  // The state is shared by the caller and the worker lambda, so a worker left running after a
  // give-up still owns the request and the place it writes Size.
  struct TState {
    TState(const wchar_t* agent, DWORD timeoutMs) : Request(agent, timeoutMs) {}
    TWatchedRequest Request;
    int32_t Size = 0;
  };
  const auto state = std::make_shared<TState>(Widen(kSizeQueryAgent).c_str(), readTimeoutMs);
  if (!state->Request.Root()) return 0;
  const THttpRequestSpec watched = state->Request.Spec(spec);
  const bool ended = RunWatched(state->Request.Watch, [state, target, watched] {
    state->Size = SizeFrom(state->Request.Exchange, state->Request.Root(), target, watched);
  });
  // After a give-up the worker may still write Size, so it is not read.
  return ended ? state->Size : 0;
}

}  // namespace

int32_t RemoteFileSize(const std::string& url, DWORD readTimeoutMs) {
  try {
    return AskSize(url, readTimeoutMs);
  } catch (...) {
    return 0;
  }
}

int32_t QueryRemoteFileSize(const std::string& url) { return RemoteFileSize(url, 5000); }
