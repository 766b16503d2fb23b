#include "PostHttpData.h"

#include <windows.h>

#include <stdexcept>

#include "FormData.h"
#include "HttpExchange.h"

namespace {

[[noreturn]] void ThrowInternetError(const std::string& url, DWORD code) {
  throw std::runtime_error(url + ": " + InternetErrorText(code));
}

std::string ReadAnswer(HINTERNET request, const std::string& url) {
  std::string answer;
  char buffer[8192];
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(request, buffer, sizeof buffer, &got)) ThrowInternetError(url, GetLastError());
    if (got == 0) break;
    answer.append(buffer, got);
  }
  // The text is kept as UTF-8; a byte-order mark is no part of it.
  if (answer.compare(0, 3, "\xEF\xBB\xBF") == 0) answer.erase(0, 3);
  return answer;
}

}  // namespace

void PostHttpData(const std::string& AUrl, const std::string& AParams, std::string& AResponse) {
  const THttpUrl url = SplitHttpUrl(AUrl);
  TInternetHandle root(InternetOpenW(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!root) ThrowInternetError(AUrl, GetLastError());
  const TFormBody form = BuildFormBody(FormFieldsFromParams(AParams), GetTickCount() ^ GetCurrentThreadId());
  THttpRequestSpec spec;
  spec.Verb = L"POST";
  spec.Headers = "Content-Type: " + form.ContentType + "\r\n";
  spec.Body = form.Body;
  THttpExchange exchange;
  if (!exchange.Send(root.get(), url, spec)) ThrowInternetError(AUrl, exchange.LastError());
  const DWORD status = exchange.StatusCode();
  if (status < 200 || status > 299) {
    std::string reason;
    exchange.Header(HTTP_QUERY_STATUS_TEXT, reason);
    throw std::runtime_error(AUrl + ": HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason));
  }
  AResponse = ReadAnswer(exchange.Request(), AUrl);
}

void PostHttpDataSafe(const std::string& AUrl, const std::string& AParams, std::string& AResponse) {
  try {
    PostHttpData(AUrl, AParams, AResponse);
  } catch (...) {
    AResponse.clear();
  }
}
