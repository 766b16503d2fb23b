/*
 * Runs one thread's epoll loop over every connection still reading a request, keyed by descriptor
 * in entries_. The listening socket and an eventfd are registered; Accept wraps new sockets and
 * Admit registers them, then services them at once. Service pumps a connection, tracks its
 * deadlines and buffered bytes, and once a request is whole removes it from epoll and hands it to
 * serve_. Workers call Served from other threads; it pushes kept connections onto returned_ under
 * a mutex and wakes the loop, which Admits them again. held_ is touched only on the loop thread;
 * inService_ and busy_ are atomic because workers change them.
 */
#include "ConnectionGate.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace korvane {
namespace {

// This is both the epoll time-out and the sweep interval, so deadlines are enforced to about 100
// ms.
constexpr int kSweepMs = 100;

}  // namespace

ConnectionGate::ConnectionGate(int listenFd, const TlsContext* tls, GateSettings settings,
                               std::function<void(std::unique_ptr<Connection>)> serve)
    : listenFd_(listenFd), tls_(tls), settings_(settings), serve_(std::move(serve)) {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (epoll_ < 0 || wake_ < 0) throw std::runtime_error("cannot set up the connection gate");
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = listenFd_;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, listenFd_, &event);
  event.data.fd = wake_;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
}

// Clearing destroys the Connections, closing their sockets, before epoll itself is closed.
ConnectionGate::~ConnectionGate() {
  entries_.clear();
  returned_.clear();
  close(wake_);
  close(epoll_);
}

// eventfd adds to a counter, so several Wakes before the loop reads collapse into one event.
void ConnectionGate::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = write(wake_, &one, sizeof one);
}

void ConnectionGate::Stop() {
  stopping_ = true;
  Wake();
}

// This runs on a worker thread. Without a kept connection, or while stopping, the unique_ptr is
// destroyed here, which closes the socket.
void ConnectionGate::Served(size_t requestBytes, std::unique_ptr<Connection> keep) {
  inService_ -= requestBytes;
  --busy_;
  if (!keep || stopping_) return;  // the connection closes here
  {
    std::lock_guard<std::mutex> lock(returnedMutex_);
    returned_.push_back(std::move(keep));
  }
  Wake();
}

void ConnectionGate::Run() {
  epoll_event events[256];
  auto lastSweep = Connection::Clock::now();
  while (!stopping_) {
    const int n = epoll_wait(epoll_, events, 256, kSweepMs);
    // On EINTR n is negative, so no events are handled and the loop goes round again.
    if (n < 0 && errno != EINTR) break;
    for (int i = 0; i < n && !stopping_; ++i) {
      const int fd = events[i].data.fd;
      if (fd == listenFd_) {
        Accept();
      } else if (fd == wake_) {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t r = read(wake_, &count, sizeof count);
        // Swapping under the lock lets Admit run without holding the mutex that workers need.
        std::vector<std::unique_ptr<Connection>> returned;
        {
          std::lock_guard<std::mutex> lock(returnedMutex_);
          returned.swap(returned_);
        }
        for (auto& connection : returned) Admit(std::move(connection));
      } else {
        Service(fd);
      }
    }
    const auto now = Connection::Clock::now();
    if (now - lastSweep >= std::chrono::milliseconds(kSweepMs)) {
      lastSweep = now;
      Sweep();
    }
  }
  // Connections still waiting for requests are closed when the loop ends.
  entries_.clear();
  held_ = 0;
}

// Accepts until the backlog is empty. At the limit a socket is closed with no answer: with 4090
// entries and 6 busy out of 4096, the next one is refused.
void ConnectionGate::Accept() {
  for (;;) {
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // EAGAIN, or out of descriptors: the rest wait in the backlog
    }
    if (entries_.size() + busy_.load() >= settings_.maxConnections) {
      close(fd);
      continue;
    }
    const int on = 1;
    // Turns off Nagle's delay so short writes such as 100 Continue leave at once.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    try {
      auto connection = std::make_unique<Connection>(fd, tls_, settings_.limits);
      connection->deadline = Connection::Clock::now() + settings_.headTime;
      Admit(std::move(connection));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "korvane-server: %s\n", e.what());
    }
  }
}

// A connection coming back from a worker (served > 0) gets the keep-alive deadline in place of the
// head time; if epoll refuses it, it is destroyed.
void ConnectionGate::Admit(std::unique_ptr<Connection> connection) {
  const int fd = connection->Fd();
  if (connection->served > 0) connection->deadline = Connection::Clock::now() + settings_.keepAlive;
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = fd;
  if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) return;
  Entry& entry = entries_[fd];
  // Resets the flags for the connection's next request.
  entry = Entry{};
  entry.connection = std::move(connection);
  // Bytes of a pipelined request, or decrypted ones, may already be waiting.
  Service(fd);
}

void ConnectionGate::Service(int fd) {
  const auto it = entries_.find(fd);
  if (it == entries_.end()) return;
  Entry& entry = it->second;
  Connection& connection = *entry.connection;
  const Connection::Progress progress = connection.Pump();
  if (progress == Connection::Progress::Closed) return Drop(fd, 0);

  RequestReader& reader = connection.Reader();
  const auto now = Connection::Clock::now();
  // For a kept connection, the first byte of the next request replaces the keep-alive deadline
  // with the head time.
  if (!entry.reading && reader.Started()) {
    entry.reading = true;
    if (connection.served > 0) connection.deadline = now + settings_.headTime;
  }
  if (!entry.inBody && reader.InBody()) {
    entry.inBody = true;
    connection.deadline = now + settings_.bodyTime;
  }
  // held_ is adjusted by the change in this entry's buffered bytes.
  held_ -= entry.held;
  entry.held = reader.Held();
  held_ += entry.held;

  if (progress == Connection::Progress::Ready) {
    // A refused request is answered with the reader's status, such as 413 or 431, and closed.
    if (reader.GetState() == RequestReader::State::Refused) return Drop(fd, reader.RefusalStatus());
    std::unique_ptr<Connection> ready = std::move(entry.connection);
    held_ -= entry.held;
    // Out of epoll, the loop no longer reads this socket while a worker owns it.
    entries_.erase(it);
    epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    inService_ += ready->Reader().Message().size();
    ++busy_;
    serve_(std::move(ready));
    return;
  }
  // The connection that pushed the total of reading and served bytes over the budget is the one
  // dropped, with 503.
  if (held_ + inService_.load() > settings_.memoryBudget) Drop(fd, 503);
}

// Erasing destroys the Connection and closes the socket; status 0 closes silently.
void ConnectionGate::Drop(int fd, int status) {
  const auto it = entries_.find(fd);
  if (it == entries_.end()) return;
  epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
  if (status) it->second.connection->WriteBrief(status);
  held_ -= it->second.held;
  entries_.erase(it);
}

// Late entries are collected first because Drop erases from the map. A connection that has not
// begun a request is closed silently; one partway through gets 408.
void ConnectionGate::Sweep() {
  const auto now = Connection::Clock::now();
  std::vector<std::pair<int, int>> late;
  for (const auto& [fd, entry] : entries_)
    if (entry.connection->deadline <= now) late.emplace_back(fd, entry.reading ? 408 : 0);
  for (const auto& [fd, status] : late) Drop(fd, status);
}

}  // namespace korvane
