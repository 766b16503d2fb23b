/*
 * Wraps one non-blocking client socket, plain or TLS through OpenSSL, for reading requests and
 * writing answers. Pump drives the handshake and then feeds arrived bytes into the current
 * RequestReader until it leaves NeedMore. Any surplus is kept in leftover_ for the next request;
 * NextRequest replaces the reader, and the next Pump feeds leftover_ before touching the socket.
 * Write loops until all bytes are out, polling for readiness with a time-out per piece. TlsContext
 * owns one SSL_CTX that every connection's SSL object is created from.
 */
#include "Connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "SitePages.h"

namespace korvane {
namespace {

// This is the size of the stack buffer used for each read in Pump.
constexpr size_t kReadPiece = 16 * 1024;

// For an unknown family, text stays empty and port is left unchanged.
std::string AddressOf(const sockaddr_storage& address, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  return text;
}

// The peer's or the own end of a socket (getpeername or getsockname).
std::string AddressOfSocket(int fd, int (*query)(int, sockaddr*, socklen_t*), int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  port = 0;
  // On failure the result is "" with port 0.
  if (query(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return "";
  return AddressOf(address, port);
}

// EINTR retries with the full time-out again; a time-out, an error, POLLERR or POLLNVAL all give
// false.
bool WaitFor(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int r = poll(&p, 1, static_cast<int>(timeout.count()));
    if (r < 0 && errno == EINTR) continue;
    return r > 0 && !(p.revents & (POLLERR | POLLNVAL));
  }
}

// Takes the oldest queued error of this thread; with none queued, the text stays "unknown error".
std::string OpenSslError() {
  const unsigned long code = ERR_get_error();
  char text[256] = "unknown error";
  if (code) ERR_error_string_n(code, text, sizeof text);
  return text;
}

}  // namespace

// Partial writes let SSL_write_ex return after part of the data, which Write's offset loop
// expects; a moving write buffer allows a retry to pass a different pointer.
TlsContext::TlsContext(const std::string& certificateFile, const std::string& keyFile) {
  ctx_ = SSL_CTX_new(TLS_server_method());
  if (!ctx_) throw std::runtime_error("cannot set up TLS: " + OpenSslError());
  SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
  SSL_CTX_set_mode(ctx_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  // The context is freed before throwing because a destructor does not run for a constructor that
  // throws.
  if (SSL_CTX_use_certificate_chain_file(ctx_, certificateFile.c_str()) != 1) {
    const std::string error = OpenSslError();
    SSL_CTX_free(ctx_);
    throw std::runtime_error("cannot use the certificate " + certificateFile + ": " + error);
  }
  if (SSL_CTX_use_PrivateKey_file(ctx_, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 || SSL_CTX_check_private_key(ctx_) != 1) {
    const std::string error = OpenSslError();
    SSL_CTX_free(ctx_);
    throw std::runtime_error("cannot use the key " + keyFile + ": " + error);
  }
}

TlsContext::~TlsContext() { SSL_CTX_free(ctx_); }

// The socket is owned from here on, so a TLS setup failure closes it before throwing.
Connection::Connection(int fd, const TlsContext* tls, RequestLimits limits)
    : fd_(fd), limits_(limits), reader_(std::make_unique<RequestReader>(limits)) {
  if (tls) {
    ssl_ = SSL_new(tls->Get());
    if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1) {
      if (ssl_) SSL_free(ssl_);
      close(fd_);
      throw std::runtime_error("cannot start TLS on a connection");
    }
  }
}

// close_notify is sent only after a finished handshake; the socket is always closed.
Connection::~Connection() {
  if (ssl_) {
    if (handshaken_) SSL_shutdown(ssl_);
    SSL_free(ssl_);
  }
  close(fd_);
}

// Errors are cleared after each failed TLS call so a stale entry cannot mislead the next
// SSL_get_error. WANT_WRITE during a read also counts as nothing now, and a clean TLS close reads
// as end of stream.
long Connection::ReadSome(char* buffer, size_t size) {
  if (ssl_) {
    size_t got = 0;
    if (SSL_read_ex(ssl_, buffer, size, &got) == 1) return static_cast<long>(got);
    const int error = SSL_get_error(ssl_, 0);
    ERR_clear_error();
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return -1;
    return error == SSL_ERROR_ZERO_RETURN ? 0 : -2;
  }
  for (;;) {
    const ssize_t n = recv(fd_, buffer, size, 0);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? -1 : -2;
  }
}

// The handshake runs without blocking: each call advances it and returns Waiting until it
// completes.
Connection::Progress Connection::Pump() {
  if (ssl_ && !handshaken_) {
    const int r = SSL_accept(ssl_);
    if (r != 1) {
      const int error = SSL_get_error(ssl_, r);
      ERR_clear_error();
      return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? Progress::Waiting : Progress::Closed;
    }
    handshaken_ = true;
  }
  // Pipelined bytes may already hold a whole request, which is then Ready without reading the
  // socket.
  if (!leftover_.empty()) {
    const size_t used = reader_->Feed(leftover_);
    leftover_.erase(0, used);
    if (reader_->GetState() != RequestReader::State::NeedMore) return Progress::Ready;
  }
  char buffer[kReadPiece];
  for (;;) {
    // Taken before feeding, so the 100 Continue at the end of the loop goes out only on the read
    // where the head completes, once per request.
    const bool waitedForContinue = reader_->WantsContinue();
    const long n = ReadSome(buffer, sizeof buffer);
    if (n == -1) {
      // A client that asked to be told to go on is told once its head is in.
      if (reader_->WantsContinue() && !waitedForContinue) Write("HTTP/1.1 100 Continue\r\n\r\n", std::chrono::milliseconds(200));
      return Progress::Waiting;
    }
    // End of stream (0) and errors (-2) both close without an answer.
    if (n <= 0) return Progress::Closed;
    const std::string_view piece(buffer, static_cast<size_t>(n));
    const size_t used = reader_->Feed(piece);
    if (reader_->GetState() != RequestReader::State::NeedMore) {
      // Bytes past the end of the request start the next one.
      leftover_.assign(piece.substr(used));
      return Progress::Ready;
    }
    if (reader_->WantsContinue() && !waitedForContinue) Write("HTTP/1.1 100 Continue\r\n\r\n", std::chrono::milliseconds(200));
  }
}

// leftover_ is kept, so a pipelined request survives the swap.
void Connection::NextRequest() { reader_ = std::make_unique<RequestReader>(limits_); }

// TLS may need to read in order to write, so WANT_READ waits for POLLIN. MSG_NOSIGNAL turns a
// closed peer into an EPIPE error rather than SIGPIPE. send returning 0 counts as failure.
bool Connection::Write(std::string_view data, std::chrono::milliseconds timeout) {
  size_t offset = 0;
  while (offset < data.size()) {
    if (ssl_) {
      size_t written = 0;
      if (SSL_write_ex(ssl_, data.data() + offset, data.size() - offset, &written) == 1) {
        offset += written;
        continue;
      }
      const int error = SSL_get_error(ssl_, 0);
      ERR_clear_error();
      const short wanted = error == SSL_ERROR_WANT_READ ? POLLIN : error == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
      if (!wanted || !WaitFor(fd_, wanted, timeout)) return false;
      continue;
    }
    const ssize_t n = send(fd_, data.data() + offset, data.size() - offset, MSG_NOSIGNAL);
    if (n > 0) {
      offset += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd_, POLLOUT, timeout)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Before the handshake finishes there is no encrypted channel to answer on, so nothing is sent.
// The body is the status text plus a newline, its length is in Content-Length, and failure is
// ignored.
void Connection::WriteBrief(int status) {
  if (ssl_ && !handshaken_) return;
  const std::string text = std::string(StatusText(status)) + "\n";
  const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
                             "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                             std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n" + text;
  Write(answer, std::chrono::milliseconds(200));
}

bool Connection::Writable(std::chrono::milliseconds timeout) const { return WaitFor(fd_, POLLOUT, timeout); }

std::string Connection::RemoteAddress(int& port) const { return AddressOfSocket(fd_, getpeername, port); }

std::string Connection::LocalAddress(int& port) const { return AddressOfSocket(fd_, getsockname, port); }

}  // namespace korvane
