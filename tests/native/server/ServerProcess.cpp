/*
 * Launches the server binary as a child process on an ephemeral loopback port, learns the port
 * from what it prints, and ends it with SIGTERM, falling back to SIGKILL. The constructor pipes
 * the child's standard output, scans it for an http or https loopback URL for up to 10 seconds,
 * and stores the port. Stop and Running both reap the child and set pid_ to -1, so later calls see
 * no process. ResidentBytes reads the child's VmRSS from /proc.
 */
#include "ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>

// Passed to posix_spawn so the child inherits the test's environment.
extern char** environ;

namespace {

const std::string kServer = std::string(KORVANE_NATIVE_BIN_DIR) + "/bin/korvane-server";

}  // namespace

ServerProcess::ServerProcess(const std::string& root, const std::vector<std::string>& extra) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, standard output becomes the pipe's write end and the read end is closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {kServer, "--root", root, "--listen", "127.0.0.1:0"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  // posix_spawn wants non-const char*; args outlives the spawn call, so these pointers stay valid.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, kServer.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its copy of the write end, so read sees end of file once the child closes its
  // output or exits.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + kServer);
  }
  std::string printed;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const std::regex address(R"(https?://127\.0\.0\.1:(\d+))");
  std::smatch match;
  // Reads until the URL appears, the 10 s deadline passes, or the pipe ends; the 100 ms poll lets
  // the deadline be checked while the child is silent.
  while (!std::regex_search(printed, match, address) && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    printed.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  if (!std::regex_search(printed, match, address)) {
    // A throwing constructor runs no destructor, so the child is stopped here before throwing.
    Stop();
    throw std::runtime_error("korvane-server did not report its address: " + printed);
  }
  port_ = std::stoi(match[1]);
}

ServerProcess::~ServerProcess() { Stop(); }

bool ServerProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // WNOHANG returns the pid only when the child has ended, reaping it.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

int ServerProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Checks every 10 ms for up to 10 s before SIGKILL.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
  // The child's exit status when it exited normally; death by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

size_t ServerProcess::ResidentBytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  return 0;
}
