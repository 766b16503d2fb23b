#pragma once
// One accepted client connection on a non-blocking socket, plain or TLS.
// The gate (ConnectionGate.h) reads from it without ever blocking; a worker
// writes the answer, waiting at most the write time-out for each piece.
#include <openssl/ssl.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "RequestReader.h"

namespace korvane {

// The server's certificate and key; no object means plain HTTP.
class TlsContext {
 public:
  // Throws std::runtime_error naming the file that cannot be used.
  TlsContext(const std::string& certificateFile, const std::string& keyFile);
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;
  SSL_CTX* Get() const { return ctx_; }

 private:
  SSL_CTX* ctx_ = nullptr;
};

class Connection {
 public:
  using Clock = std::chrono::steady_clock;

  // Takes the socket; `tls` may be null.
  Connection(int fd, const TlsContext* tls, RequestLimits limits);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int Fd() const { return fd_; }

  enum class Progress { Waiting, Ready, Closed };
  // Runs the TLS handshake on and reads what has arrived into the request
  // being read. Ready: the request is complete or refused (reader()).
  // Closed: the peer went away or broke the protocol; nothing to answer.
  Progress Pump();
  RequestReader& Reader() { return *reader_; }
  // Starts a new request with the bytes left over from the last one.
  void NextRequest();

  // Writes all of `data`; false on error or when a piece cannot be written
  // within `timeout`.
  bool Write(std::string_view data, std::chrono::milliseconds timeout);
  // A short answer that needs no worker (refusals, time-outs); best effort.
  void WriteBrief(int status);
  // Whether a write can go on within `timeout`.
  bool Writable(std::chrono::milliseconds timeout) const;

  std::string RemoteAddress(int& port) const;
  std::string LocalAddress(int& port) const;

  // What the gate keeps: when the request being waited for must be whole,
  // and how many requests the connection has served.
  Clock::time_point deadline{};
  size_t served = 0;

 private:
  // >0 bytes read, 0 end of stream, -1 nothing now, -2 error.
  long ReadSome(char* buffer, size_t size);

  int fd_;
  SSL* ssl_ = nullptr;
  bool handshaken_ = false;
  RequestLimits limits_;
  std::unique_ptr<RequestReader> reader_;
  std::string leftover_;  // bytes of the next request read with the last one
};

}  // namespace korvane
