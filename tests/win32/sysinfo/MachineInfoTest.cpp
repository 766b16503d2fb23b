/*
 * Tests the machine description helpers under Wine: the reported Windows version, processor,
 * computer name and memory, folder lookups, environment path expansion, file size formatting and
 * the file icon lookup. Changed settings, such as environment variables and the user's decimal
 * separator, are put back by scoped objects when each test ends.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "CommFuncLibs.h"
#include "ScopedEnv.h"
#include "StringConv.h"
#include "TestDir.h"

namespace {

// The user's decimal separator set to another value for one scope.
class ScopedDecimalSeparator {
 public:
  explicit ScopedDecimalSeparator(const wchar_t* separator) {
    wchar_t buf[8] = {};
    // The current separator is kept in old_ so the destructor can restore it after the test has
    // run.
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, 8);
    old_ = buf;
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
  }
  ~ScopedDecimalSeparator() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, old_.c_str()); }

 private:
  std::wstring old_;
};

}  // namespace

TEST(MachineInfo, WineDefaultsAreWindows7) {
  EXPECT_TRUE(IsWindowsVersion(wvWin7));
  EXPECT_TRUE(IsWindowsVersion(0x80 | wvWin7));
  EXPECT_FALSE(IsWindowsVersion(wvWinVista));
  EXPECT_FALSE(IsWindowsVersion(wvWinXP));
}

TEST(MachineInfo, DescribesTheMachine) {
  const std::string cpu = GetCPUName();
  EXPECT_NE(cpu, "UnKnow") << "the processor key exists";
  EXPECT_FALSE(cpu.empty());
  const std::string name = GetComputerNameText();
  EXPECT_FALSE(name.empty());
  // Computer names are limited to 15 characters, the NetBIOS length.
  EXPECT_LE(name.size(), 15u);
  EXPECT_GT(GetTotalPhysicalMemory(), uint64_t{64} << 20);
}

TEST(MachineInfo, TempFolderIsTheLongFormWithBackslash) {
  TestDir dir;
  const std::string longFolder = dir / "Korvane temporary folder";
  ASSERT_TRUE(CreateDirectoryW(Widen(longFolder).c_str(), nullptr));
  wchar_t shortForm[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameW(Widen(longFolder).c_str(), shortForm, MAX_PATH), 0u);
  // The test needs a short name that differs from the long one; otherwise setting TMP to the short
  // form would prove nothing.
  ASSERT_NE(Narrow(shortForm), longFolder) << "the file system gives no short names";

  ScopedEnv tmp(L"TMP", shortForm);
  ScopedEnv temp(L"TEMP", shortForm);
  EXPECT_EQ(GetTempFolder(), longFolder + "\\");
}

TEST(MachineInfo, ExpandEnvironmentPathAcceptsDrivePathsOnly) {
  ScopedEnv relative(L"KORVANE_RELATIVE", L"relative\\tool.exe");
  ScopedEnv drive(L"KORVANE_DRIVE", L"D:\\Tools");
  ScopedEnv huge(L"KORVANE_HUGE", L"C:\\" + std::wstring(300, L'x'));
  const std::string windows = GetWindowsFolder();
  const std::pair<const char*, std::string> cases[] = {
      {"%SystemRoot%\\System32\\sdclt.exe", windows + "\\System32\\sdclt.exe"},
      {"%KORVANE_DRIVE%\\a b\\c.exe", "D:\\Tools\\a b\\c.exe"},
      {"C:\\plain", "C:\\plain"},
      {"%KORVANE_RELATIVE%", ""},
      {"%KORVANE_NO_SUCH_VARIABLE%\\x.exe", ""},
      {"C:relative", ""},
      {"%KORVANE_HUGE%", ""},  // longer than the 256-character buffer
      {"", ""},
  };
  // Only absolute drive paths count. A relative value, an unknown variable, a path with no
  // backslash after the drive, an overlong expansion and empty input all give an empty string.
  for (const auto& [in, out] : cases) EXPECT_EQ(ExpandEnvironmentPath(in), out) << in;
}

TEST(MachineInfo, FileSizesUseTheUsersDecimalSeparator) {
  ScopedDecimalSeparator comma(L",");
  ASSERT_EQ(UserDecimalSeparator(), ",");
  // 1610612736 is 1.5 × 1024³, so it prints with one decimal place and the comma set above. 1023
  // is below 1024 and stays in bytes.
  EXPECT_EQ(FormatFileSize(1610612736), "1,5 GB");
  EXPECT_EQ(FormatFileSize(1048576), "1,0 MB");
  EXPECT_EQ(FormatFileSize(1024), "1,0 KB");
  EXPECT_EQ(FormatFileSize(1023), "1023 Byte(s)");
  EXPECT_EQ(FormatFileSizeFloat(1610612736.0), "1,5 GB");
  EXPECT_EQ(FormatFileSizeFloat(1e30), "0 Byte(s)");
}

TEST(FileIconIndex, GivesAnIndexAndLeavesNoProbeFile) {
  const std::string probe = GetTempFolder() + "temp~.dll";
  // A stale probe is planted first. The lookup must still succeed and must leave no temp~ file
  // behind, and the same holds for an upper-case extension.
  ASSERT_TRUE(WriteTestFile(probe, "stale probe from an earlier run"));
  EXPECT_GE(GetFileIconIndex(".dll"), 0);
  EXPECT_FALSE(TestFileExists(probe));
  EXPECT_GE(GetFileIconIndex(".EXE"), 0);
  EXPECT_FALSE(TestFileExists(GetTempFolder() + "temp~.EXE"));
}

TEST(FileIconIndex, RefusesExtensionsThatNameAnotherPlace) {
  TestDir dir;
  ASSERT_TRUE(WriteTestFile(dir / "victim.txt", "keep me"));
  // temp~ + this would climb out of the temporary folder onto the file above.
  const std::string climb = "\\..\\" + dir.Path().substr(GetTempFolder().size()) + "victim.txt";
  EXPECT_EQ(GetFileIconIndex(climb), -1);
  EXPECT_EQ(ReadTestFile(dir / "victim.txt"), "keep me");
  // An alternate data stream suffix is refused as well.
  EXPECT_EQ(GetFileIconIndex(".dll:stream"), -1);
}
