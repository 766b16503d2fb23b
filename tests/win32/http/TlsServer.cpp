/*
 * Starts openssl s_server through a shell script run by Wine's /bin/sh, with a fresh self-signed
 * certificate made in the test folder. The server binds port 0, so the system picks the port, and
 * the ACCEPT line written to tls.out is the only place it appears; the constructor polls that file
 * for it. The process handles are closed at once, so nothing here waits for the server or stops
 * it: timeout ends it after kLifetimeSeconds.
 */
#include "TlsServer.h"

#include <windows.h>

#include <regex>
#include <stdexcept>

#include "BuildPaths.h"
#include "StringConv.h"
#include "TestServer.h"

namespace {

// Seconds the server lives before timeout ends it. Any connection a test makes must finish within
// this.
constexpr int kLifetimeSeconds = 8;
// How long the constructor polls tls.out for the ACCEPT line before it throws.
constexpr DWORD kStartTimeoutMs = 10000;

}  // namespace

UntrustedTlsServer::UntrustedTlsServer(const TestDir& folder) {
  std::string unix = UnixPathOf(folder.Path());
  if (unix.empty()) throw std::runtime_error("no Unix path for " + folder.Path());
  // The trailing slash lets the script name be appended directly.
  if (unix.back() != '/') unix += '/';
  // A script file: Wine hands a native program its command line split the
  // Windows way, which a shell one-liner does not survive.
  const std::string script =
      "PATH=/usr/bin:/bin\n"  // the Windows one is of no use here
      "cd \"$(dirname \"$0\")\" || exit 1\n"
      "openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 1 -subj /CN=127.0.0.1"
      " > /dev/null 2>&1 || exit 1\n"
      "exec timeout " + std::to_string(kLifetimeSeconds) +
      " openssl s_server -accept 127.0.0.1:0 -cert cert.pem -key key.pem -www > tls.out 2>&1 < /dev/null\n";
  if (!WriteTestFile(folder / "tls.sh", script)) throw std::runtime_error("cannot write tls.sh");
  // The executable is /bin/sh under a path CreateProcessW can start, and it gets the script's Unix
  // path, which the shell opens natively.
  std::wstring command = Widen(WinePathOf("/bin/sh") + " \"" + unix + "tls.sh\"");
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    throw std::runtime_error("cannot start openssl s_server");
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  const std::regex accept(R"(ACCEPT 127\.0\.0\.1:(\d+))");
  const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
  // Polls every 20 ms, because the line appears only after key generation and the bind have
  // finished.
  while (GetTickCount64() < deadline) {
    const std::string out = ReadTestFile(folder / "tls.out");
    std::smatch match;
    if (std::regex_search(out, match, accept)) {
      port_ = std::stoi(match[1]);
      return;
    }
    Sleep(20);
  }
  // The server's output goes into the message, so a failed start carries openssl's own complaint.
  throw std::runtime_error("openssl s_server did not come up: " + ReadTestFile(folder / "tls.out"));
}
