/*
 * Builds the shared test data and server once: each accessor keeps a function-local static, so the
 * bytes and the server are made on first call and reused by the whole executable.
 */
#include "HttpFixture.h"

#include <memory>
#include <stdexcept>

const std::string& FileBytes() {
  static const std::string bytes = PatternBytes(kFileSize, 1);
  return bytes;
}

const std::string& BigBytes() {
  static const std::string bytes = PatternBytes(kBigSize, 2);
  return bytes;
}

TestServer& SharedServer() {
  // The server is made and filled inside the static's initializer. If a PutFile fails, the
  // exception leaves the static uninitialized, so the next call tries again.
  static const std::unique_ptr<TestServer> server = [] {
    auto s = std::make_unique<TestServer>();
    if (!s->PutFile("file.bin", FileBytes()) || !s->PutFile("big.bin", BigBytes()))
      throw std::runtime_error("cannot fill the content root");
    return s;
  }();
  return *server;
}
