#include "HttpText.h"

#include <windows.h>

#include <stdexcept>

namespace {

[[noreturn]] void ThrowInternetError(const std::string& url, DWORD code) {
  throw std::runtime_error(url + ": " + InternetErrorText(code));
}

std::string ReadAnswer(HINTERNET request, const std::string& url, size_t maxBytes) {
  std::string answer;
  char buffer[8192];
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(request, buffer, sizeof buffer, &got)) ThrowInternetError(url, GetLastError());
    if (got == 0) break;
    if (answer.size() + got > maxBytes) throw std::runtime_error(url + ": the answer is too long");
    answer.append(buffer, got);
  }
  return answer;
}

}  // namespace

std::string FetchHttpText(const std::string& url, const THttpRequestSpec& spec, size_t maxBytes) {
  std::string answer = FetchHttpBytes(url, spec, maxBytes);
  // The text is kept as UTF-8; a byte-order mark is no part of it.
  if (answer.compare(0, 3, "\xEF\xBB\xBF") == 0) answer.erase(0, 3);
  return answer;
}

std::string FetchHttpBytes(const std::string& url, const THttpRequestSpec& spec, size_t maxBytes) {
  const THttpUrl target = SplitHttpUrl(url);
  TInternetHandle root(InternetOpenW(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!root) ThrowInternetError(url, GetLastError());
  THttpExchange exchange;
  if (!exchange.Send(root.get(), target, spec)) ThrowInternetError(url, exchange.LastError());
  const DWORD status = exchange.StatusCode();
  if (status < 200 || status > 299) {
    std::string reason;
    exchange.Header(HTTP_QUERY_STATUS_TEXT, reason);
    throw std::runtime_error(url + ": HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason));
  }
  return ReadAnswer(exchange.Request(), url, maxBytes);
}
