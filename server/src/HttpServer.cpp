#include "HttpServer.h"

#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

#include "SitePages.h"

namespace korvane {
namespace {

constexpr size_t kMaxBody = 1 << 20;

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
  site_ = std::make_unique<KorvaneSite>(options.root, LoadServerConfig(options.root), store_, options.faults, stop_,
                                        [this] { Stop(); });

  const size_t threads = options.threads;
  http_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_.set_keep_alive_max_count(1000);
  http_.set_keep_alive_timeout(5);
  http_.set_read_timeout(10);
  http_.set_write_timeout(10);
  http_.set_payload_max_length(kMaxBody);
  http_.set_tcp_nodelay(true);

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

int HttpServer::Bind() {
  if (options_.port == 0) return http_.bind_to_any_port(options_.host);
  return http_.bind_to_port(options_.host, options_.port) ? options_.port : -1;
}

bool HttpServer::Run() {
  // A stop that comes before the loop runs would be lost on the library's
  // server; keep asking until the loop has ended.
  std::atomic<bool> ended{false};
  std::thread stopper([this, &ended] {
    stop_.Wait();
    while (!ended.load()) {
      http_.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const bool ok = http_.listen_after_bind();
  ended = true;
  stop_.Raise();
  stopper.join();
  return ok;
}

void HttpServer::Stop() { stop_.Raise(); }

}  // namespace korvane
