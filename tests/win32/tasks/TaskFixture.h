#pragma once
// What the download task tests share: one korvane-server serving known
// bytes, a user-interface thread, a fresh save and destination folder, and
// waiting with messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PatternBytes.h"
#include "TestDir.h"
#include "TestServer.h"
#include "UiThread.h"
#include "WindowDriver.h"


inline constexpr size_t kFileSize = 300000;  // "file.bin" and "x.dll"
TestServer& SharedServer();
const std::string& FileBytes();


class TaskTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SharedServer(); }
  TestServer& Server() { return SharedServer(); }
  std::string SavePath() const { return save_.Path(); }
  std::string DestPath() const { return dest_.Path(); }

  TUiDispatcher ui_;
  TestDir save_;
  TestDir dest_;
};
