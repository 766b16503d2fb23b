// korvane-server: the maker's servers (file downloads, reference libraries,
// web site, report service, DLL information site) over one content root.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "FileMapping.h"
#include "HttpServer.h"

int main(int argc, char** argv) {
  // Arguments after the program name are parsed. No options and no error prints the usage to
  // stdout and exits with 0; an error goes to stderr with the usage and exits with 2.
  const korvane::CommandLineResult command = korvane::ParseCommandLine({argv + 1, argv + argc});
  if (!command.options) {
    if (command.error.empty()) {
      std::fputs(korvane::kServerUsage, stdout);
      return 0;
    }
    std::fprintf(stderr, "korvane-server: %s\n\n%s", command.error.c_str(), korvane::kServerUsage);
    return 2;
  }
  const korvane::ServerOptions& options = *command.options;

  // Stop signals are taken by one thread; no other thread sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads started after this inherit the blocked mask, so SIGINT and SIGTERM stay pending until
  // the sigwait below takes them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A write to a socket whose peer has closed then fails with an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  try {
    korvane::HttpServer server(options);
    const int port = server.Bind();
    // A negative port means binding failed; the message names the requested host and port.
    if (port < 0) {
      std::fprintf(stderr, "korvane-server: cannot listen on %s:%d\n", options.host.c_str(), options.port);
      return 1;
    }
    const std::string address = server.Address();
    // The address file is written before the listening line is printed.
    if (!options.addressFile.empty()) korvane::WriteFileAtomically(options.addressFile, address + "\n");
    std::printf("korvane-server listening on %s\n", address.c_str());
    std::fflush(stdout);

    // The detached thread waits for either stop signal and calls Stop; Run's result then decides
    // the exit code, 0 or 1.
    std::thread([&server, stopSignals] {
      int received = 0;
      sigwait(&stopSignals, &received);
      server.Stop();
    }).detach();
    return server.Run() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane-server: %s\n", e.what());
    return 1;
  }
}
