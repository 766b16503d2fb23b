#pragma once
// A plain socket client that shows exactly what went over the wire: for the
// fault modes and the refusals, where an HTTP library would hide or mend it.
#include <map>
#include <string>

struct RawResponse {
  bool answered = false;  // a status line arrived
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  bool complete = false;  // the body was as long as announced (or chunked to its end)
  bool closed = false;    // the server closed the connection
  bool timedOut = false;  // nothing arrived for the time allowed
  bool Has(const std::string& name) const { return headers.count(name) != 0; }
  std::string Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

// Sends `request` as given and reads one response. `head` says no body follows
// the headers. Gives up after `timeoutMs` without data.
RawResponse RawExchange(int port, const std::string& request, bool head = false, int timeoutMs = 3000);

// "GET <target> HTTP/1.1" with Host and any extra header lines.
std::string RawGet(const std::string& target, const std::string& extraHeaders = "", const std::string& method = "GET");
