/*
 * Sends form parameters as a POST through FetchHttpText and returns the body text. The Safe
 * variant catches every exception and leaves an empty response instead.
 */
#include "PostHttpData.h"

#include <windows.h>

#include "FormData.h"
#include "HttpText.h"

void PostHttpData(const std::string& AUrl, const std::string& AParams, std::string& AResponse,
                  unsigned long timeoutMs) {
  // The second argument to BuildFormBody comes from the tick count XORed with the calling thread's
  // ID, so it differs between calls and threads.
  const TFormBody form = BuildFormBody(FormFieldsFromParams(AParams), GetTickCount() ^ GetCurrentThreadId());
  THttpRequestSpec spec;
  spec.Verb = L"POST";
  spec.Headers = "Content-Type: " + form.ContentType + "\r\n";
  spec.Body = form.Body;
  spec.ConnectTimeoutMs = timeoutMs;
  spec.ReceiveTimeoutMs = timeoutMs;
  // AResponse is assigned only when FetchHttpText returns, so a throw leaves its previous content
  // in place.
  AResponse = FetchHttpText(AUrl, spec);
}

void PostHttpDataSafe(const std::string& AUrl, const std::string& AParams, std::string& AResponse,
                      unsigned long timeoutMs) {
  try {
    PostHttpData(AUrl, AParams, AResponse, timeoutMs);
  } catch (...) {
    AResponse.clear();
  }
}
