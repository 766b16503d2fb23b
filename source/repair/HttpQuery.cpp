#include "HttpQuery.h"

#include <charconv>

#include "HttpExchange.h"
#include "StringConv.h"
#include "TextUtils.h"

namespace {

int32_t AskSize(const std::string& url, DWORD readTimeoutMs) {
  const THttpUrl target = SplitHttpUrl(ReplaceAll(url, " ", "%20"));
  TInternetHandle root(InternetOpenW(Widen(kSizeQueryAgent).c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!root) return 0;
  THttpRequestSpec spec;
  spec.Verb = L"HEAD";
  // A dead host must not hold the caller longer than a silent one does.
  spec.ConnectTimeoutMs = readTimeoutMs;
  spec.ReceiveTimeoutMs = readTimeoutMs;
  THttpExchange exchange;
  if (!exchange.Send(root.get(), target, spec)) return 0;
  if (exchange.StatusCode() < 200 || exchange.StatusCode() > 299) return 0;
  std::string length;
  if (!exchange.Header(HTTP_QUERY_CONTENT_LENGTH, length)) return -1;
  length = Trim(length);
  int64_t value = -1;
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), value);
  if (error != std::errc() || end != length.data() + length.size() || value < 0 || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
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
