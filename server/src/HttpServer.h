#pragma once
// The HTTP side of korvane-server. Connections are taken and requests read
// by the gate (ConnectionGate.h), within its bounds; a worker then hands the
// whole request to the HTTP library's request processing, which routes it to
// KorvaneSite and writes the answer. The library never reads from a socket.
#include <httplib.h>

#include <memory>
#include <string>

#include "CommandLine.h"
#include "Connection.h"
#include "ConnectionGate.h"
#include "KorvaneSite.h"
#include "ReportStore.h"
#include "StopSignal.h"

namespace korvane {

class HttpServer {
 public:
  // Throws std::runtime_error when the content root or database is unusable.
  explicit HttpServer(const ServerOptions& options);

  ~HttpServer();

  // Binds the listening socket; returns the port, -1 on failure.
  int Bind();
  // "http://host:port" or "https://…", once bound.
  std::string Address() const;
  // Serves until Stop(); returns false when serving failed.
  bool Run();
  // Safe from any thread, also before Run().
  void Stop();

 private:
  // The library's server, for its request processing alone.
  class Processor : public httplib::Server {
   public:
    using httplib::Server::process_request;
    // The library ends a body being written once it thinks its listening
    // socket closed; it has none of its own here, so it is told of ours.
    void SetServing(int fd) { svr_sock_ = fd; }
  };

  void Serve(std::unique_ptr<Connection> connection);

  ServerOptions options_;
  StopSignal stop_;
  ReportStore store_;
  std::unique_ptr<TlsContext> tls_;
  std::unique_ptr<KorvaneSite> site_;
  Processor http_;
  int listenFd_ = -1;
  int port_ = -1;
  std::unique_ptr<ConnectionGate> gate_;
  std::unique_ptr<httplib::ThreadPool> workers_;
};

}  // namespace korvane
