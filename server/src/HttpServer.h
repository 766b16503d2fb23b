#pragma once
// The HTTP side of korvane-server: the library's server set up for this site
// (thread pool, keep-alive, bounded requests), with every request handed to
// KorvaneSite.
#include <httplib.h>

#include <memory>
#include <string>

#include "CommandLine.h"
#include "KorvaneSite.h"
#include "ReportStore.h"
#include "StopSignal.h"

namespace korvane {

class HttpServer {
 public:
  // Throws std::runtime_error when the content root or database is unusable.
  explicit HttpServer(const ServerOptions& options);

  // Binds the listening socket; returns the port, -1 on failure.
  int Bind();
  // Serves until Stop(); returns false when serving failed.
  bool Run();
  // Safe from any thread, also before Run().
  void Stop();

 private:
  ServerOptions options_;
  StopSignal stop_;
  ReportStore store_;
  std::unique_ptr<KorvaneSite> site_;
  httplib::Server http_;
};

}  // namespace korvane
