#pragma once
// Accepts connections and reads their requests on one thread with epoll,
// so that a client sending slowly, or not at all, holds no worker: a worker
// gets a connection only once a whole request has arrived (RequestReader.h).
//
// Bounds: each request has its time to arrive (head, then body), an idle
// keep-alive connection its time to send the next one, the connections a
// maximum count, and the bytes of requests being read or served together a
// budget; what passes a bound is answered 408, 413, 431 or 503 and closed.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Connection.h"
#include "StopSignal.h"

namespace korvane {

struct GateSettings {
  RequestLimits limits;
  std::chrono::milliseconds headTime{10000};  // from the connection or the first byte of a request
  std::chrono::milliseconds bodyTime{30000};  // from the end of the head
  std::chrono::milliseconds keepAlive{5000};  // for the next request on a connection
  size_t maxConnections = 4096;
  size_t memoryBudget = 48 << 20;
};

class ConnectionGate {
 public:
  // Runs `serve` on some other thread for a connection with a complete
  // request; it hands the connection back (Return) or lets it go (Served).
  ConnectionGate(int listenFd, const TlsContext* tls, GateSettings settings,
                 std::function<void(std::unique_ptr<Connection>)> serve);
  ~ConnectionGate();
  ConnectionGate(const ConnectionGate&) = delete;
  ConnectionGate& operator=(const ConnectionGate&) = delete;

  // The gate's loop; returns once Stop() is called, closing what it holds.
  void Run();
  void Stop();

  // From a worker, once a request's answer is written: `requestBytes` is the
  // request's size (Reader().Message()); the connection, if given, waits for
  // its next request.
  void Served(size_t requestBytes, std::unique_ptr<Connection> keep);

 private:
  struct Entry {
    std::unique_ptr<Connection> connection;
    size_t held = 0;
    bool reading = false;
    bool inBody = false;
  };

  void Accept();
  void Admit(std::unique_ptr<Connection> connection);
  void Service(int fd);
  void Drop(int fd, int status);
  void Sweep();
  void Wake();

  int listenFd_;
  const TlsContext* tls_;
  GateSettings settings_;
  std::function<void(std::unique_ptr<Connection>)> serve_;
  int epoll_ = -1;
  int wake_ = -1;
  std::atomic<bool> stopping_{false};

  std::map<int, Entry> entries_;
  size_t held_ = 0;                   // bytes of requests being read
  std::atomic<size_t> inService_{0};  // bytes of requests with the workers
  std::atomic<size_t> busy_{0};       // connections with the workers

  std::mutex returnedMutex_;
  std::vector<std::unique_ptr<Connection>> returned_;
};

}  // namespace korvane
