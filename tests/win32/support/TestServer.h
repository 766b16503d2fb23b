#pragma once
// The maker's server (the native korvane-server of the native build) on a
// free loopback port, with its fault layer on, serving a fresh content root
// that the test fills. Stopped when the object goes.
#include <string>

#include "TestDir.h"

class TestServer {
 public:
  // Throws std::runtime_error when the server does not come up.
  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // "http://127.0.0.1:<port>", without a trailing slash.
  const std::string& BaseUrl() const { return baseUrl_; }
  int Port() const { return port_; }
  // BaseUrl() + "/" + path.
  std::string Url(const std::string& path) const { return baseUrl_ + "/" + path; }
  // BaseUrl() + "/_fault/" + faults + "/" + path: the server commits the
  // faults (close=N, stall=N, stallms=M, status=C, norange, redirect, loop,
  // nolength, length=N, delay=M, times=K) on that request.
  std::string FaultUrl(const std::string& faults, const std::string& path) const;

  // The content root (Windows form, trailing backslash).
  const std::string& Root() const { return root_.Path(); }
  // A file served as it is at Url(relative) ("/" separated).
  bool PutFile(const std::string& relative, const std::string& bytes) const;
  // A reference library served at "/Xml/<fileName>", whose root names the
  // edition and version the site's version query answers, with the build
  // key's signature at "/Xml/<fileName>.sig".
  bool PutLibrary(const std::string& fileName, const std::string& bytes) const;
  // The same with the given signature file ("": none served).
  bool PutLibrary(const std::string& fileName, const std::string& bytes, const std::string& signature) const;
  // Stops the server (in-flight answers break off); Restart brings it back on
  // the same port and content root. Restart throws as the constructor does.
  void Stop();
  void Restart();

  // The usage reports the server stored, one "platform<TAB>version<TAB>other<TAB>form" line each.
  std::string UsageReports() const;

 private:
  void Launch(const std::string& listen);

  TestDir root_;
  std::string baseUrl_;
  int port_ = 0;
};

// The Unix path of a Windows path under Wine; empty when there is none.
std::string UnixPathOf(const std::string& windowsPath);
