// Bringing in a newer library: only a complete download that is a library
// for this edition replaces the old one, and no temporary file is left from
// a download that could not be used.
#include <gtest/gtest.h>

#include <windows.h>

#include "CommFuncLibs.h"
#include "KorvaneClasses.h"
#include "LibrarySignature.h"
#include "LibraryUpdate.h"
#include "PatternBytes.h"
#include "ScanTestSupport.h"
#include "StringConv.h"
#include "TestLibrarySigner.h"
#include "TestServer.h"
#include "UiThread.h"

namespace {

class LibraryUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from a version 12 library for this machine's edition, compressed and
    // written in place.
    oldLibrary_ = ZlibCompress(LibraryXml({{"old.dll", "System32\\"}}, GetWindowsEditionName(), 12));
    app_.WriteLibraryBytes(oldLibrary_);
  }

  std::string LibraryName() const { return TKorvane::GetLibFileName(); }
  // The temporary download sits in the Data folder under the name the engine gives it.
  std::string TempPath() const { return app_.Dir() / ("Data\\" + TKorvane::GetLibTempFile()); }

  // Serves a library of `entries` files for `edition`.
  std::string Serve(const std::string& edition, int entries = 400) const {
    std::vector<LibEntry> list;
    for (int i = 0; i < entries; ++i) list.push_back({"f" + std::to_string(i) + ".dll", "System32\\"});
    std::string bytes = ZlibCompress(LibraryXml(list, edition, 13));
    EXPECT_TRUE(server_.PutLibrary(LibraryName(), bytes));
    return bytes;
  }

  // The size callback records every announced size; Progress keeps only the last total and done
  // values.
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
  // The announced size is reported once and equals the served byte count.
  EXPECT_EQ(sizes_[0], static_cast<int32_t>(bytes.size()));
  // The last progress report counts every byte, so the transfer ran to the end.
  EXPECT_EQ(lastDone_, static_cast<double>(bytes.size()));
}

TEST_F(LibraryUpdateTest, AFirstLibraryIsPutInPlace) {
  DeleteFileW(Widen(app_.LibraryPath()).c_str());
  const std::string bytes = Serve(GetWindowsEditionName(), 3);
  // A base URL ending in "/" is expected to work as well.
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

TEST_F(LibraryUpdateTest, ALibraryWithoutTheMakersSignatureNeverReplacesTheOldOne) {
  const std::string bytes = ZlibCompress(LibraryXml({{"x.dll", "System32\\"}}, GetWindowsEditionName(), 13));
  const std::string good = SignLibraryForTests(bytes);
  struct Case {
    const char* what;
    std::string signature;
  } cases[] = {
      {"no signature served", ""},
      {"signed by another key", SignLibraryWithOtherKey(bytes)},
      {"the signature of other bytes", SignLibraryForTests(bytes + "x")},
      {"a signature cut short", good.substr(0, 63)},
      {"a signature with more after it", good + "\n"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(server_.PutLibrary(LibraryName(), bytes, c.signature));
    EXPECT_EQ(Run(server_.BaseUrl()), TLibraryUpdateResult::luUnsigned) << c.what;
    EXPECT_EQ(ReadTestFile(app_.LibraryPath()), oldLibrary_) << c.what;
    EXPECT_FALSE(TestFileExists(TempPath())) << c.what;
    // A rejected download leaves neither the temporary library nor a signature file next to it.
    EXPECT_FALSE(TestFileExists(LibrarySignatureFile(TempPath()))) << c.what;
    // The version stays at the old library's 12.
    EXPECT_EQ(TKorvane::GetLibVersion(), 12) << c.what;
  }
  // The same library with its own signature comes in, and its signature beside it.
  ASSERT_TRUE(server_.PutLibrary(LibraryName(), bytes, good));
  EXPECT_EQ(Run(server_.BaseUrl()), TLibraryUpdateResult::luInstalled);
  // After installation, the signature is kept beside the library under LibrarySignatureFile's
  // name.
  EXPECT_EQ(ReadTestFile(LibrarySignatureFile(app_.LibraryPath())), good);
  EXPECT_EQ(TKorvane::GetLibVersion(), 13);
}

TEST_F(LibraryUpdateTest, ALocalLibraryFailingItsSignatureCountsAsNoneAndIsReplaced) {
  std::string tampered = oldLibrary_;
  // Flips the lowest bit of the middle byte, so the signature made over the original bytes no
  // longer matches.
  tampered[tampered.size() / 2] ^= 1;
  struct Case {
    const char* what;
    std::string bytes;
    std::string signature;
  } cases[] = {
      {"no signature file", oldLibrary_, ""},
      {"signed by another key", oldLibrary_, SignLibraryWithOtherKey(oldLibrary_)},
      {"changed after signing", tampered, SignLibraryForTests(oldLibrary_)},
  };
  const std::string served = Serve(GetWindowsEditionName(), 3);
  for (const Case& c : cases) {
    app_.WriteLibraryBytes(c.bytes, c.signature);
    // A local library that fails its check reads as version 0 with no system files.
    EXPECT_EQ(TKorvane::GetLibVersion(), 0) << c.what;
    EXPECT_EQ(TKorvane::GetLibVersionQuietly(), 0) << c.what;
    EXPECT_EQ(TKorvane::GetSystemFilesCount(), 0) << c.what;
    TKorvane engine;
    ScanRecorder recorder(engine);
    engine.ScanSystemDllFile(TFileTypes{ftDll});
    // The scan runs as it does with no library at all.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", "finish 4"})) << c.what << ": as if there were none";
    EXPECT_EQ(Run(server_.BaseUrl()), TLibraryUpdateResult::luInstalled) << c.what;
    EXPECT_EQ(ReadTestFile(app_.LibraryPath()), served) << c.what;
    EXPECT_EQ(TKorvane::GetLibVersion(), 13) << c.what;
  }
}

TEST_F(LibraryUpdateTest, ABrokenTransferLeavesTheOldLibraryAndNoTemporaryFile) {
  // 2000 entries make the served file much larger than the default 400.
  Serve(GetWindowsEditionName(), 2000);
  for (const char* fault : {"close=3000", "stall=3000,stallms=8000"}) {
    // The fault settings go into the path after /_fault/; both must end in luIncomplete.
    EXPECT_EQ(Run(server_.BaseUrl() + "/_fault/" + std::string(fault)), TLibraryUpdateResult::luIncomplete) << fault;
    EXPECT_EQ(ReadTestFile(app_.LibraryPath()), oldLibrary_) << fault;
    EXPECT_FALSE(TestFileExists(TempPath())) << fault;
  }
}

TEST_F(LibraryUpdateTest, NoSizeNoDownload) {
  // Nothing served, or a dead server: not even the temporary file is made.
  EXPECT_EQ(Run(server_.BaseUrl()), TLibraryUpdateResult::luNoSize);
  // Loopback port 1 is expected to refuse the connection, which also counts as no size.
  EXPECT_EQ(Run("http://127.0.0.1:1"), TLibraryUpdateResult::luNoSize);
  // Without a size, the size callback is never called.
  EXPECT_TRUE(sizes_.empty());
  EXPECT_FALSE(TestFileExists(TempPath()));
  EXPECT_EQ(ReadTestFile(app_.LibraryPath()), oldLibrary_);
}

TEST_F(LibraryUpdateTest, ALockedOldLibraryStaysAndTheNewOneKeepsItsTemporaryName) {
  const std::string bytes = Serve(GetWindowsEditionName());
  // The lock allows only read sharing, so the old library can be neither replaced nor removed. The
  // result is luNotPlaced, and the new bytes stay under the temporary name.
  HANDLE lock = CreateFileW(Widen(app_.LibraryPath()).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Run(server_.BaseUrl()), TLibraryUpdateResult::luNotPlaced);
  CloseHandle(lock);
  EXPECT_EQ(ReadTestFile(app_.LibraryPath()), oldLibrary_);
  EXPECT_EQ(ReadTestFile(TempPath()), bytes);
}

}  // namespace
