#include "HttpServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "SitePages.h"

namespace korvane {
namespace {

constexpr size_t kMaxBody = 1 << 20;
constexpr size_t kKeepAliveMax = 1000;
constexpr std::chrono::milliseconds kWriteTimeout{10000};

// A request the gate has read whole, as the library's stream: reads come
// from memory, writes go to the connection.
class GatedStream : public httplib::Stream {
 public:
  explicit GatedStream(Connection& connection) : connection_(connection), message_(connection.Reader().Message()) {}

  bool is_readable() const override { return offset_ < message_.size(); }
  bool is_writable() const override { return connection_.Writable(kWriteTimeout); }
  ssize_t read(char* ptr, size_t size) override {
    const size_t n = std::min(size, message_.size() - offset_);
    std::memcpy(ptr, message_.data() + offset_, n);
    offset_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!connection_.Write({ptr, size}, kWriteTimeout)) {
      failed_ = true;
      return -1;
    }
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = connection_.RemoteAddress(port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { ip = connection_.LocalAddress(port); }
  // Nobody select()s on it: the library's FD_SETSIZE check must not turn
  // away a connection with a high descriptor.
  socket_t socket() const override { return INVALID_SOCKET; }

  bool Failed() const { return failed_; }

 private:
  Connection& connection_;
  const std::string& message_;
  size_t offset_ = 0;
  bool failed_ = false;
};

bool IsWildcard(const std::string& host) { return host == "0.0.0.0" || host == "::" || host.empty(); }

int OpenListener(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (a->ai_family == AF_INET6) {
      const int off = 0;
      setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    }
    if (bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, SOMAXCONN) != 0) {
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  return fd;
}

// The options, once the content root is known to be a folder (before the
// database, which lies in it by default, is opened).
const ServerOptions& WithExistingRoot(const ServerOptions& options) {
  struct stat st {};
  if (stat(options.root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw std::runtime_error("content root " + options.root + " is not a folder");
  return options;
}

}  // namespace

HttpServer::HttpServer(const ServerOptions& options) : options_(WithExistingRoot(options)), store_(options.database) {
  if (!options.certificate.empty()) tls_ = std::make_unique<TlsContext>(options.certificate, options.key);
  site_ = std::make_unique<KorvaneSite>(options.root, LoadServerConfig(options.root), store_, options.faults, stop_,
                                        [this] { Stop(); });

  http_.set_keep_alive_max_count(kKeepAliveMax);
  http_.set_keep_alive_timeout(5);
  http_.set_payload_max_length(kMaxBody);

  // GET and HEAD are answered before the library's own routing (and before it
  // reads a body); POST goes through one catch-all handler; the rest is refused.
  http_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (request.method == "POST") return httplib::Server::HandlerResponse::Unhandled;
    if (request.method == "GET" || request.method == "HEAD") {
      site_->Handle(request, response);
    } else {
      response.status = 405;
      response.set_header("Allow", "GET, HEAD, POST");
      response.set_content(ErrorPage("Korvane", 405, "Method Not Allowed"), "text/html; charset=utf-8");
    }
    return httplib::Server::HandlerResponse::Handled;
  });
  http_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
    site_->Handle(request, response);
  });
  http_.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
    std::string what = "unknown error";
    try {
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "korvane-server: request failed: %s\n", what.c_str());
    response.status = 500;
    response.set_content(ErrorPage("Korvane", 500, "Internal Server Error"), "text/html; charset=utf-8");
  });
  if (options.log) {
    http_.set_logger([](const httplib::Request& request, const httplib::Response& response) {
      std::fprintf(stderr, "%s %s %s %d\n", request.remote_addr.c_str(), request.method.c_str(),
                   request.target.c_str(), response.status);
    });
  }
}

HttpServer::~HttpServer() {
  if (listenFd_ >= 0) close(listenFd_);
}

int HttpServer::Bind() {
  listenFd_ = OpenListener(options_.host, options_.port);
  if (listenFd_ < 0) return -1;
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                              : reinterpret_cast<sockaddr_in&>(address).sin_port);
  // The service address of the WSDL: this server's own, never what a
  // request's Host header claims (a wildcard address is no address to call:
  // the address a connection came to stands in for it).
  site_->SetOwnAddress(IsWildcard(options_.host) ? "" : Address(), tls_ != nullptr);

  GateSettings settings;
  settings.limits.maxBody = kMaxBody;
  gate_ = std::make_unique<ConnectionGate>(listenFd_, tls_.get(), settings, [this](std::unique_ptr<Connection> c) {
    auto shared = std::make_shared<std::unique_ptr<Connection>>(std::move(c));
    workers_->enqueue([this, shared] { Serve(std::move(*shared)); });
  });
  return port_;
}

std::string HttpServer::Address() const {
  const bool v6 = options_.host.find(':') != std::string::npos;
  return std::string(tls_ ? "https://" : "http://") + (v6 ? "[" + options_.host + "]" : options_.host) + ":" +
         std::to_string(port_);
}

void HttpServer::Serve(std::unique_ptr<Connection> connection) {
  const size_t bytes = connection->Reader().Message().size();
  const std::optional<std::string> range = connection->Reader().Range();
  const bool lastOne = connection->served + 1 >= kKeepAliveMax;
  bool closed = false;
  bool ok = false;
  GatedStream stream(*connection);
  try {
    ok = http_.process_request(stream, lastOne, closed, [&range](httplib::Request& request) {
      // Back after the library's own range parsing, which would answer an
      // invalid header 416: the site reads it and ignores what it cannot use.
      if (range) request.set_header("Range", *range);
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane-server: request failed: %s\n", e.what());
  }
  ++connection->served;
  const bool keep = ok && !closed && !lastOne && !stream.Failed();
  if (keep) connection->NextRequest();
  gate_->Served(bytes, keep ? std::move(connection) : nullptr);
}

bool HttpServer::Run() {
  if (!gate_) return false;
  workers_ = std::make_unique<httplib::ThreadPool>(options_.threads);
  http_.SetServing(listenFd_);
  std::thread stopper([this] {
    stop_.Wait();
    http_.SetServing(INVALID_SOCKET);
    gate_->Stop();
  });
  gate_->Run();
  stop_.Raise();
  stopper.join();
  // Answers under way end early (stalls and delays watch the stop signal).
  workers_->shutdown();
  return true;
}

void HttpServer::Stop() { stop_.Raise(); }

}  // namespace korvane
