/*
 * Makes a loopback port whose handshakes stop completing. The constructor binds to a port chosen
 * by the system, listens with a backlog of zero, then repeatedly adds a non-blocking connection
 * that nobody accepts and probes with a fresh one until a probe times out. The destructor closes
 * the fillers before the listener, then ends Winsock.
 */
#include <winsock2.h>

#include "DeafListener.h"

#include <stdexcept>

namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<u_short>(port));
  return address;
}

// Non-blocking, so connect returns at once while the handshake goes on; only select later shows
// whether it completed.
SOCKET StartConnect(int port) {
  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  u_long nonBlocking = 1;
  ioctlsocket(s, FIONBIO, &nonBlocking);
  const sockaddr_in address = Loopback(port);
  connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  return s;
}

// Whether a fresh connection completes within `ms`.
bool Answers(int port, long ms) {
  const SOCKET probe = StartConnect(port);
  fd_set writable;
  FD_ZERO(&writable);
  FD_SET(probe, &writable);
  // All of ms goes into the microseconds field: 300 ms becomes {0, 300000}.
  timeval wait{0, ms * 1000};
  // A connecting socket turns writable once its handshake completes, so r is 0 when the wait runs
  // out first.
  const int r = select(0, nullptr, &writable, nullptr, &wait);
  closesocket(probe);
  return r > 0;
}

}  // namespace

DeafListener::DeafListener() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
  listener_ = listener;
  // Port 0 lets the system pick a free port, which getsockname reads back into address.
  sockaddr_in address = Loopback(0);
  int length = sizeof address;
  if (listener == INVALID_SOCKET || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 0) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot open a listener");
  port_ = ntohs(address.sin_port);
  // Fill the accept queue until a further connection no longer completes.
  for (int i = 0; i < 16; ++i) {
    fillers_.push_back(StartConnect(port_));
    // Gives the new filler's handshake time to reach the queue before the probe.
    Sleep(20);
    // The first filler is never probed; from the second on, a probe that times out means the queue
    // is full and the port is deaf.
    if (i >= 1 && !Answers(port_, 300)) return;
  }
  // After 16 fillers a probe still completed, so the port cannot be made deaf.
  throw std::runtime_error("the listener still completes handshakes");
}

DeafListener::~DeafListener() {
  for (const uintptr_t s : fillers_) closesocket(static_cast<SOCKET>(s));
  closesocket(static_cast<SOCKET>(listener_));
  WSACleanup();
}

std::string DeafListener::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}
