/*
 * Tests the Redir helpers, which run file operations with WOW64 file system redirection off so
 * that a 32-bit process reaches the real System32. A test file is written into the 64-bit System32
 * with redirection off. A plain lookup from this 32-bit process is sent to SysWOW64 and cannot see
 * that file, so its absence shows redirection is back on after each helper. The tests cover
 * existence checks, copy and delete, folder creation and directory search with attribute masks.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "CommFuncLibs.h"
#include "ReDirFunc.h"
#include "StringConv.h"
#include "TestDir.h"

namespace {

// A file that exists only in the 64-bit System32 (invisible to a plain
// 32-bit look-up), placed and removed with redirection off.
class System32OnlyFile {
 public:
  System32OnlyFile() : path_(GetWindowsFolder() + "\\System32\\korvane-redir-test.dll") {
    TRedirectionOff off;
    HANDLE h = CreateFileW(Widen(path_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      DWORD n;
      // Two bytes are enough, since only the file's presence matters.
      WriteFile(h, "MZ", 2, &n, nullptr);
      CloseHandle(h);
    }
  }
  ~System32OnlyFile() {
    TRedirectionOff off;
    DeleteFileW(Widen(path_).c_str());
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

bool PlainExists(const std::string& path) {
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Redirection is on for this thread when System32 shows the 32-bit files.
bool RedirectionIsOn(const std::string& only64) { return !PlainExists(only64); }

}  // namespace

TEST(Redirection, RunsUnderWow64) { EXPECT_TRUE(IsWow64Redirected()); }

TEST(Redirection, SeesTheRealSystem32AndRestoresRedirection) {
  System32OnlyFile f;
  ASSERT_FALSE(PlainExists(f.Path())) << "the 32-bit view must not see the 64-bit file";
  EXPECT_TRUE(RedirFileExists(f.Path()));
  EXPECT_TRUE(RedirectionIsOn(f.Path()));
  EXPECT_TRUE(RedirDirectoryExists(GetWindowsFolder() + "\\System32"));
  // The checks tell files and folders apart: a file is no directory, and System32 is no file.
  EXPECT_FALSE(RedirDirectoryExists(f.Path()));
  EXPECT_FALSE(RedirFileExists(GetWindowsFolder() + "\\System32"));
  EXPECT_TRUE(RedirectionIsOn(f.Path()));
}

TEST(Redirection, IsRestoredAfterFailingOperations) {
  System32OnlyFile f;
  const std::string missing = GetWindowsFolder() + "\\System32\\no-such-korvane.dll";
  EXPECT_FALSE(RedirFileExists(missing));
  EXPECT_FALSE(RedirDeleteFile(missing));
  // The helper must turn redirection back on without overwriting the last error of the failed
  // call.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << "the operation's error survives";
  EXPECT_FALSE(RedirCopyFile(missing, missing + ".copy", false));
  TRedirSearchRec rec;
  // RedirFindFirst gives nonzero when nothing matches; the search loop below relies on 0 meaning a
  // match.
  EXPECT_NE(RedirFindFirst(missing, faAnyFile, rec), 0);
  EXPECT_TRUE(RedirectionIsOn(f.Path()));
}

TEST(Redirection, CopyAndDeleteReachTheRealSystem32) {
  TestDir dir;
  ASSERT_TRUE(WriteTestFile(dir / "src.dll", "payload"));
  const std::string target = GetWindowsFolder() + "\\System32\\korvane-copy-test.dll";
  ASSERT_TRUE(RedirCopyFile(dir / "src.dll", target, false));
  // With redirection on, a plain lookup goes to SysWOW64, so the file's absence there shows the
  // copy reached the 64-bit folder.
  EXPECT_FALSE(PlainExists(target)) << "landed in SysWOW64 instead";
  EXPECT_TRUE(RedirFileExists(target));
  EXPECT_FALSE(RedirCopyFile(dir / "src.dll", target, true)) << "fail-if-exists honoured";
  EXPECT_TRUE(RedirDeleteFile(target));
  EXPECT_FALSE(RedirFileExists(target));
}

TEST(Redirection, ForceDirectoriesMakesEveryMissingParent) {
  TestDir dir;
  const std::string deep = dir / "a\\b\\c\\";
  EXPECT_TRUE(RedirForceDirectories(deep));
  EXPECT_TRUE(RedirDirectoryExists(dir / "a\\b\\c"));
  EXPECT_TRUE(RedirForceDirectories(deep)) << "existing folder is success";
  ASSERT_TRUE(WriteTestFile(dir / "file", "x"));
  EXPECT_FALSE(RedirForceDirectories(dir / "file\\sub")) << "a file in the way fails";
  EXPECT_FALSE(RedirForceDirectories(dir / "file")) << "a file of that very name fails";
  EXPECT_FALSE(RedirForceDirectories(dir / "file\\")) << "also with a trailing backslash";
}

TEST(Redirection, FindHonoursTheAttributeMask) {
  TestDir dir;
  ASSERT_TRUE(WriteTestFile(dir / "one.dll", "1"));
  ASSERT_TRUE(WriteTestFile(dir / "hidden.dll", "22"));
  SetFileAttributesW(Widen(dir / "hidden.dll").c_str(), FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(RedirForceDirectories(dir / "sub"));

  auto list = [&](DWORD mask) {
    std::string names;
    TRedirSearchRec rec;
    for (int r = RedirFindFirst(dir / "*", mask, rec); r == 0; r = RedirFindNext(rec))
      if (rec.Name != "." && rec.Name != "..") names += rec.Name + ";";
    // RedirFindClose runs after the loop stops at the first nonzero result, whether or not
    // anything matched.
    RedirFindClose(rec);
    return names;
  };
  // SetFileAttributesW left the hidden file with the hidden attribute alone, so only one.dll
  // matches faArchive. The subfolder is left out as well.
  EXPECT_EQ(list(faArchive), "one.dll;");
  const std::string all = list(faAnyFile);
  EXPECT_NE(all.find("hidden.dll;"), std::string::npos);
  EXPECT_NE(all.find("sub;"), std::string::npos);
}

TEST(EditionNameLive, WineDefaultsNameWindows7Ultimate) {
  EXPECT_EQ(GetWindowsEditionName(), "Windows 7 Ultimate Edition Service Pack 1 64-bit");
}
