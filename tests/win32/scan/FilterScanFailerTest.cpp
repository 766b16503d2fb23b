/*
 * Tests TFilterScanFailer, the list of paths the scan skips, which is kept in TempScan.dat in the
 * test app's folder. AddScanFailerItem and ExistScanFailerItem compare whole paths without regard
 * to case, and a new path makes the list write every held path to the file. Restart stands for
 * program exit: after FreeFilterScanFailer the next call reads the file again. The cases cover
 * duplicates, deleting the file, UTF-8, UTF-16 LE and ANSI input, paths the code page cannot hold,
 * and a write failure thrown as std::runtime_error.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "FilterScanFailer.h"
#include "ScanTestSupport.h"
#include "StringConv.h"

namespace {

std::string SkipFile(const TestApp& app) { return app.Dir() / "TempScan.dat"; }

void Restart() { FreeFilterScanFailer(); }

// Each wchar_t becomes two bytes, low byte first, after the FF FE byte-order mark; for example
// U+00E9 gives E9 00.
std::string Utf16Le(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

}  // namespace

TEST(SkipList, AddsOncePerPathAndWritesAtOnce) {
  TestApp app;
  EXPECT_FALSE(TFilterScanFailer::ExistScanFailerItem("C:\\windows\\System32\\a.dll"));
  TFilterScanFailer::AddScanFailerItem("C:\\windows\\System32\\a.dll");
  TFilterScanFailer::AddScanFailerItem("C:\\windows\\b.dll");
  // Two adds give two lines in the order added, each ending in CRLF.
  EXPECT_EQ(ReadTestFile(SkipFile(app)), "C:\\windows\\System32\\a.dll\r\nC:\\windows\\b.dll\r\n");
  EXPECT_TRUE(TFilterScanFailer::ExistScanFailerItem("c:\\WINDOWS\\system32\\A.DLL"));
  // A path that is only a prefix of a held one does not match.
  EXPECT_FALSE(TFilterScanFailer::ExistScanFailerItem("C:\\windows\\System32\\a.dl"));

  ASSERT_TRUE(DeleteFileW(Widen(SkipFile(app)).c_str()));
  // With the file deleted, adding a held path in other case must not recreate it; this shows a
  // duplicate is neither stored nor written.
  TFilterScanFailer::AddScanFailerItem("C:\\WINDOWS\\B.DLL");
  EXPECT_FALSE(TestFileExists(SkipFile(app))) << "a path already held changes nothing and writes nothing";
  EXPECT_EQ(TFilterScanFailer::GetInstance().Items().size(), 2u);
}

TEST(SkipList, LivesAcrossRestartsUntilItsFileIsDeleted) {
  TestApp app;
  TFilterScanFailer::AddScanFailerItem("C:\\windows\\x.dll");
  // Dropping the in-memory list forces the next query to load the file, which must still hold
  // x.dll.
  Restart();
  EXPECT_TRUE(TFilterScanFailer::ExistScanFailerItem("C:\\windows\\x.dll"));
  Restart();
  ASSERT_TRUE(DeleteFileW(Widen(SkipFile(app)).c_str()));
  // With the file gone, the reloaded list is empty.
  EXPECT_FALSE(TFilterScanFailer::ExistScanFailerItem("C:\\windows\\x.dll"));
  Restart();
  // Since the list reloaded empty, exit leaves the folder without a file.
  EXPECT_FALSE(TestFileExists(SkipFile(app))) << "an empty list writes no file at exit";
}

TEST(SkipList, ReadsAnyMarkedEncodingAndWritesAnsi) {
  // The expected ANSI output writes é as the single byte 0xE9, which holds only in code page 1252.
  if (GetACP() != 1252) GTEST_SKIP() << "the byte checks below assume the Western code page";
  const std::string eAcute = "\xC3\xA9";  // é, 0xE9 in code page 1252
  struct Case {
    const char* what;
    std::string bytes;
  } const cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF" "C:\\windows\\caf" + eAcute + ".dll\r\nC:\\windows\\two.dll\r\n"},
      {"UTF-16 LE mark", Utf16Le(L"C:\\windows\\caf\u00e9.dll\nC:\\windows\\two.dll")},
      {"ANSI, LF and a last line without break", "C:\\windows\\caf\xE9.dll\nC:\\windows\\two.dll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp app;
    ASSERT_TRUE(WriteTestFile(SkipFile(app), c.bytes));
    EXPECT_TRUE(TFilterScanFailer::ExistScanFailerItem("C:\\windows\\caf" + eAcute + ".dll"));
    EXPECT_TRUE(TFilterScanFailer::ExistScanFailerItem("C:\\windows\\two.dll"));
    TFilterScanFailer::AddScanFailerItem("C:\\windows\\three.dll");
    // Whatever encoding was read, the file is written back as ANSI with CRLF, and the LF-only
    // input's unbroken last line gains its break.
    EXPECT_EQ(ReadTestFile(SkipFile(app)),
              "C:\\windows\\caf\xE9.dll\r\nC:\\windows\\two.dll\r\nC:\\windows\\three.dll\r\n");
  }
}

TEST(SkipList, PathsTheCodePageCannotHoldAreNotLost) {
  TestApp app;
  const std::string greek = "C:\\windows\\\xCE\xB1\xCE\xB2.dll";  // αβ
  TFilterScanFailer::AddScanFailerItem("C:\\windows\\a.dll");
  TFilterScanFailer::AddScanFailerItem(greek);
  Restart();
  EXPECT_TRUE(TFilterScanFailer::ExistScanFailerItem(greek));
  // After a restart the Greek path is still found, and a path with question marks in its place is
  // not, so the path was not saved in a form that loses its letters.
  EXPECT_FALSE(TFilterScanFailer::ExistScanFailerItem("C:\\windows\\??.dll"));
  EXPECT_TRUE(TFilterScanFailer::ExistScanFailerItem("C:\\windows\\a.dll"));
}

TEST(SkipList, FileErrorsReachTheCaller) {
  TestApp app;
  // A folder at the file's path makes the write fail, which must reach the caller as an exception.
  ASSERT_TRUE(CreateDirectoryW(Widen(SkipFile(app)).c_str(), nullptr));
  EXPECT_THROW(TFilterScanFailer::AddScanFailerItem("C:\\windows\\a.dll"), std::runtime_error);
  ASSERT_TRUE(RemoveDirectoryW(Widen(SkipFile(app)).c_str()));
  // After the failed write no .tmp file remains; a.dll stayed in memory, so the next write holds
  // both paths.
  EXPECT_FALSE(TestFileExists(SkipFile(app) + ".tmp")) << "no stray temporary file";
  TFilterScanFailer::AddScanFailerItem("C:\\windows\\b.dll");
  EXPECT_EQ(ReadTestFile(SkipFile(app)), "C:\\windows\\a.dll\r\nC:\\windows\\b.dll\r\n");
}
