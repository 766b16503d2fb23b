#pragma once
// korvane-server --root DIR --listen HOST:PORT [--db FILE] [--faults]
//                [--threads N] [--address-file FILE] [--log]
//                [--cert FILE --key FILE]
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

struct ServerOptions {
  std::string root;
  std::string host = "127.0.0.1";
  int port = 0;             // 0: a free port chosen by the system
  std::string database;     // default: <root>/korvane-server.db
  bool faults = false;
  size_t threads = 64;
  std::string addressFile;  // written with the address once listening
  bool log = false;
  std::string certificate;  // PEM; with `key`, the server speaks HTTPS
  std::string key;
};

struct CommandLineResult {
  std::optional<ServerOptions> options;
  std::string error;  // empty with no options: help was asked for
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
extern const char kServerUsage[];

}  // namespace korvane
