#pragma once
// A content root for the server tests and a running server over it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ServerProcess.h"
#include "TempFolder.h"

inline const char kWin7[] = "Windows 7 Ultimate Edition Service Pack 1 64-bit";
inline const char kWin7Url[] = "/Windows%207%20Ultimate%20Edition%20Service%20Pack%201%2064-bit";
inline const char kXp[] = "Windows XP Professional Service Pack 3";

// Lays out:
//   files/<Windows 7>/system32/kernel32.dll (100 KB), fonts/a b+c.fon, Uber.dll (Ü)
//   a configured tree elsewhere for Windows XP: system32/xp.dll
//   Xml/<Windows 7>.DAT (version 12) and Xml/<Windows XP>.DAT (version 3)
//   pc-game-database/DirectX/d3dx9_43.dll, www/extra/note.txt
//   secret.txt beside the root, and links inside the tree that point at it
class TestContent {
 public:
  TestContent();
  const std::string& Root() const { return root_; }
  std::string Database() const { return folder_ / "reports.db"; }
  const std::string& Kernel32() const { return kernel32_; }
  const std::string& GamePack() const { return gamePack_; }
  const TempFolder& Folder() const { return folder_; }

 private:
  TempFolder folder_;
  std::string root_;
  std::string kernel32_;
  std::string gamePack_;
};

// One content root and one server over it.
struct SharedServer {
  explicit SharedServer(bool faults);
  TestContent content;
  std::unique_ptr<ServerProcess> server;
};

// A test suite sharing one server, with the fault layer or without.
template <bool Faults>
class ServerSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { shared_ = new SharedServer(Faults); }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  static int Port() { return shared_->server->Port(); }
  static inline SharedServer* shared_ = nullptr;
};
