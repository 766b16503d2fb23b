#pragma once
// A loopback port that never completes a TCP handshake: a listener with a
// backlog of one whose queue is kept full by connections nobody accepts, so
// the system drops every further SYN and a client's connect hangs until its
// own give-up (over two minutes on Linux). What a dead server behind a
// firewall looks like, without a firewall.
#include <cstdint>
#include <string>
#include <vector>

class DeafListener {
 public:
  // Throws std::runtime_error when the port cannot be made deaf.
  DeafListener();
  ~DeafListener();
  DeafListener(const DeafListener&) = delete;
  DeafListener& operator=(const DeafListener&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>/" + path
  std::string Url(const std::string& path) const;

 private:
  // Winsock sockets, kept as numbers so that this header does not bring
  // winsock2.h in after windows.h.
  uintptr_t listener_ = ~uintptr_t{0};
  std::vector<uintptr_t> fillers_;
  int port_ = 0;
};
