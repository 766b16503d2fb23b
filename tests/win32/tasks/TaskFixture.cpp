/*
 * Supplies the one set of bytes every task test downloads, and one lazily created server holding
 * it as two files.
 */
#include "TaskFixture.h"

#include <memory>
#include <stdexcept>

#include "MessagePump.h"
#include "StringConv.h"

const std::string& FileBytes() {
  static const std::string bytes = PatternBytes(kFileSize, 7);
  return bytes;
}

TestServer& SharedServer() {
  static const std::unique_ptr<TestServer> server = [] {
    auto s = std::make_unique<TestServer>();
    if (!s->PutFile("file.bin", FileBytes()) || !s->PutFile("x.dll", FileBytes()))
      throw std::runtime_error("cannot fill the content root");
    return s;
  }();
  return *server;
}
