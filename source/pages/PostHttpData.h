#pragma once
// A small HTTP form post: the parameter text "a=1&b=x=y" is sent as a
// multipart/form-data POST (pieces without "=" are dropped), redirects are
// followed, and the answer is read as UTF-8 text.
#include <string>

// Connection failures and answers other than 2xx throw std::runtime_error.
// timeoutMs bounds connecting and each wait for data (0: WinInet's own).
void PostHttpData(const std::string& AUrl, const std::string& AParams, std::string& AResponse,
                  unsigned long timeoutMs = 0);

// As PostHttpData, but any error leaves AResponse empty instead.
void PostHttpDataSafe(const std::string& AUrl, const std::string& AParams, std::string& AResponse,
                      unsigned long timeoutMs = 0);
