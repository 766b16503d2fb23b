#pragma once
// What the HTTP tests share: one korvane-server for the whole executable,
// the files it serves, and the user-interface thread the transfers report to.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PatternBytes.h"
#include "TestDir.h"
#include "TestServer.h"
#include "UiThread.h"


// The server of this executable, started on first use. Serves:
inline constexpr size_t kFileSize = 300000;    // "file.bin"
inline constexpr size_t kBigSize = 4 << 20;    // "big.bin"
TestServer& SharedServer();
const std::string& FileBytes();  // content of "file.bin"
const std::string& BigBytes();   // content of "big.bin"

class HttpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SharedServer(); }

  TestServer& Server() { return SharedServer(); }

  TUiDispatcher ui_;  // this thread is the user-interface thread
  TestDir dir_;
};
