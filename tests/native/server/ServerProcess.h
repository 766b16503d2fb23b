#pragma once
// The real korvane-server binary, started on a free loopback port for a test
// and stopped (SIGTERM) when the object goes.
#include <sys/types.h>

#include <string>
#include <vector>

class ServerProcess {
 public:
  // Starts the server with --root and --listen 127.0.0.1:0 plus `extra`
  // arguments, and waits until it prints its address.
  ServerProcess(const std::string& root, const std::vector<std::string>& extra);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  // Resident memory of the server process, in bytes (0 when unknown).
  size_t ResidentBytes() const;
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Asks the server to stop and returns its exit status (-1 if it had to be killed).
  int Stop();
  bool Running();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};
