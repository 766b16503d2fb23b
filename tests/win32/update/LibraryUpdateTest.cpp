// Bringing in a newer library: only a complete download that is a library
// for this edition replaces the old one, and no temporary file is left from
// a download that could not be used.
#include <gtest/gtest.h>

#include <windows.h>

#include "CommFuncLibs.h"
#include "KorvaneClasses.h"
#include "LibraryUpdate.h"
#include "PatternBytes.h"
#include "ScanTestSupport.h"
#include "StringConv.h"
#include "TestServer.h"
#include "UiThread.h"

namespace {

class LibraryUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldLibrary_ = ZlibCompress(LibraryXml({{"old.dll", "System32\\"}}, GetWindowsEditionName(), 12));
    app_.WriteLibraryBytes(oldLibrary_);
  }

  std::string LibraryName() const { return TKorvane::GetLibFileName(); }
  std::string TempPath() const { return app_.Dir() / ("Data\\" + TKorvane::GetLibTempFile()); }

  // Serves a library of `entries` files for `edition`.
  std::string Serve(const std::string& edition, int entries = 400) const {
    std::vector<LibEntry> list;
    for (int i = 0; i < entries; ++i) list.push_back({"f" + std::to_string(i) + ".dll", "System32\\"});
    std::string bytes = ZlibCompress(LibraryXml(list, edition, 13));
    EXPECT_TRUE(server_.PutLibrary(LibraryName(), bytes));
    return bytes;
  }

  TLibraryUpdateResult Run(const std::string& base) {
    return DownloadLibraryUpdate(
        base, [this](int32_t size) { sizes_.push_back(size); },
        TDownloadProcessChange::Bind<&LibraryUpdateTest::Progress>(this));
  }
  void Progress(double total, double done) {
    lastTotal_ = total;
    lastDone_ = done;
  }

  TUiDispatcher ui_;  // the transfer's progress runs on this thread
  TestServer server_;
  TestApp app_;
  std::string oldLibrary_;
  std::vector<int32_t> sizes_;
  double lastTotal_ = 0;
  double lastDone_ = 0;
};

TEST_F(LibraryUpdateTest, ACompleteLibraryReplacesTheOldOne) {
  const std::string bytes = Serve(GetWindowsEditionName());
  EXPECT_EQ(Run(server_.BaseUrl()), TLibraryUpdateResult::luInstalled);
  EXPECT_EQ(ReadTestFile(app_.LibraryPath()), bytes);
  EXPECT_FALSE(TestFileExists(TempPath()));
  EXPECT_EQ(TKorvane::GetLibVersion(), 13);
  ASSERT_EQ(sizes_.size(), 1u);
  EXPECT_EQ(sizes_[0], static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(lastDone_, static_cast<double>(bytes.size()));
}

TEST_F(LibraryUpdateTest, AFirstLibraryIsPutInPlace) {
  DeleteFileW(Widen(app_.LibraryPath()).c_str());
  const std::string bytes = Serve(GetWindowsEditionName(), 3);
  EXPECT_EQ(Run(server_.BaseUrl() + "/"), TLibraryUpdateResult::luInstalled);
  EXPECT_EQ(ReadTestFile(app_.LibraryPath()), bytes);
}

TEST_F(LibraryUpdateTest, AnUnusableDownloadLeavesTheOldLibrary) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"another edition", ZlibCompress(LibraryXml({{"x.dll", "System32\\"}}, "Windows 95", 99))},
      {"not compressed", LibraryXml({{"x.dll", "System32\\"}}, GetWindowsEditionName(), 99)},
      {"not XML", ZlibCompress("<Korvane System=")},
      {"noise", PatternBytes(5000, 7)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(server_.PutLibrary(LibraryName(), c.bytes));
    EXPECT_EQ(Run(server_.BaseUrl()), TLibraryUpdateResult::luUnusable) << c.what;
    EXPECT_EQ(ReadTestFile(app_.LibraryPath()), oldLibrary_) << c.what;
    EXPECT_FALSE(TestFileExists(TempPath())) << c.what;
  }
}

TEST_F(LibraryUpdateTest, ABrokenTransferLeavesTheOldLibraryAndNoTemporaryFile) {
  Serve(GetWindowsEditionName(), 2000);
  for (const char* fault : {"close=3000", "stall=3000,stallms=8000"}) {
    EXPECT_EQ(Run(server_.BaseUrl() + "/_fault/" + std::string(fault)), TLibraryUpdateResult::luIncomplete) << fault;
    EXPECT_EQ(ReadTestFile(app_.LibraryPath()), oldLibrary_) << fault;
    EXPECT_FALSE(TestFileExists(TempPath())) << fault;
  }
}

TEST_F(LibraryUpdateTest, NoSizeNoDownload) {
  // Nothing served, or a dead server: not even the temporary file is made.
  EXPECT_EQ(Run(server_.BaseUrl()), TLibraryUpdateResult::luNoSize);
  EXPECT_EQ(Run("http://127.0.0.1:1"), TLibraryUpdateResult::luNoSize);
  EXPECT_TRUE(sizes_.empty());
  EXPECT_FALSE(TestFileExists(TempPath()));
  EXPECT_EQ(ReadTestFile(app_.LibraryPath()), oldLibrary_);
}

TEST_F(LibraryUpdateTest, ALockedOldLibraryStaysAndTheNewOneKeepsItsTemporaryName) {
  const std::string bytes = Serve(GetWindowsEditionName());
  HANDLE lock = CreateFileW(Widen(app_.LibraryPath()).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Run(server_.BaseUrl()), TLibraryUpdateResult::luNotPlaced);
  CloseHandle(lock);
  EXPECT_EQ(ReadTestFile(app_.LibraryPath()), oldLibrary_);
  EXPECT_EQ(ReadTestFile(TempPath()), bytes);
}

}  // namespace
