/*
 * Sends one raw HTTP request over a fresh loopback TCP connection and parses the reply by hand, so
 * tests see status, headers and body exactly as the server sent them. RawExchange sends the whole
 * request, reads with ReadMore until the blank line ending the head, parses the status and header
 * lines into a RawResponse, then reads the body by one of three framings: chunked, Content-Length,
 * or until close or time-out. ReadMore records in that same RawResponse why reading stopped, so
 * timedOut and closed survive whichever framing was used. RawGet builds the simple requests it
 * sends.
 */
#include "RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace {

// Reads more data into `buffer`; false on close, error or time-out.
bool ReadMore(int fd, std::string& buffer, RawResponse& r, int timeoutMs) {
  // timeoutMs bounds each wait for data, not the whole exchange.
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) {
    r.timedOut = true;
    return false;
  }
  char chunk[65536];
  const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
  if (n <= 0) {
    r.closed = true;
    return false;
  }
  buffer.append(chunk, static_cast<size_t>(n));
  return true;
}

}  // namespace

std::string RawGet(const std::string& target, const std::string& extraHeaders, const std::string& method) {
  return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n";
}

RawResponse RawExchange(int port, const std::string& request, bool head, int timeoutMs) {
  RawResponse r;
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A failed connect returns the default response: answered false, status 0.
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return r;
  }
  // MSG_NOSIGNAL keeps a server that already closed from raising SIGPIPE in the test.
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string buffer;
  size_t headerEnd;
  while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
    if (!ReadMore(fd, buffer, r, timeoutMs)) {
      close(fd);
      return r;
    }
  }
  r.answered = true;
  // The status is the number after the first space: "HTTP/1.1 404 Not Found" gives 404.
  r.status = std::atoi(buffer.c_str() + buffer.find(' ') + 1);
  // Skips the status line; each pass takes one header line up to the next CRLF.
  size_t line = buffer.find("\r\n") + 2;
  while (line < headerEnd) {
    const size_t end = buffer.find("\r\n", line);
    const std::string text = buffer.substr(line, end - line);
    const size_t colon = text.find(':');
    std::string name = text.substr(0, colon);
    // Names are lower-cased so lookups use lower case; a repeated header name keeps only its last
    // value.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The value starts at the first non-space after the colon.
    r.headers[name] = text.substr(text.find_first_not_of(' ', colon + 1));
    line = end + 2;
  }
  std::string rest = buffer.substr(headerEnd + 4);
  // For a HEAD request no body is read; any bytes already past the head are ignored.
  if (head) {
    r.complete = true;
  } else if (r.Header("transfer-encoding") == "chunked") {
    for (;;) {
      const size_t eol = rest.find("\r\n");
      if (eol == std::string::npos) {
        if (!ReadMore(fd, rest, r, timeoutMs)) break;
        continue;
      }
      // The size line is hex and stoul stops at the first non-hex character, so "10;x=y" gives 16.
      const size_t size = std::stoul(rest.substr(0, eol), nullptr, 16);
      // A chunk needs its size line, CRLF, data and trailing CRLF: "3\r\nabc\r\n" needs 1 + 2 + 3
      // + 2 = 8 bytes.
      if (rest.size() < eol + 2 + size + 2) {
        if (!ReadMore(fd, rest, r, timeoutMs)) break;
        continue;
      }
      r.body += rest.substr(eol + 2, size);
      rest.erase(0, eol + 2 + size + 2);
      // The zero-size chunk ends the body; trailer lines after it are not read.
      if (size == 0) {
        r.complete = true;
        break;
      }
    }
  } else if (r.Has("content-length")) {
    const size_t length = std::stoul(r.Header("content-length"));
    while (rest.size() < length && ReadMore(fd, rest, r, timeoutMs)) {
    }
    // complete only when the announced length arrived; bytes beyond it are cut off.
    r.complete = rest.size() >= length;
    r.body = rest.substr(0, std::min(rest.size(), length));
  } else {
    // Without framing the body runs to close or time-out, and complete stays false.
    while (ReadMore(fd, rest, r, timeoutMs)) {
    }
    r.body = rest;
  }
  close(fd);
  return r;
}
