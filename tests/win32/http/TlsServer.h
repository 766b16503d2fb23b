#pragma once
// An HTTPS server (openssl s_server) on a free loopback port whose
// certificate is self-signed, so no trusted authority vouches for it. It
// ends by itself after a few seconds.
#include <string>

#include "TestDir.h"

class UntrustedTlsServer {
 public:
  // Makes the certificate in the folder and starts the server; throws
  // std::runtime_error when it does not come up.
  explicit UntrustedTlsServer(const TestDir& folder);

  int Port() const { return port_; }

 private:
  int port_ = 0;
};
