// The program's own version as the update check reads it, and the question
// whether a published version is newer.
#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "CheckSoftwareUpdate.h"
#include "ProgramCopies.h"
#include "TestDir.h"
#include "VersionInfo.h"

namespace {

TEST(TVerInfoRes, ReadsTheFixedFileVersionOfTheProgram) {
  EXPECT_EQ(TVerInfoRes(KorvaneExePath()).FileVersion(), "6.0.0.1");
  TestDir dir;
  EXPECT_EQ(TVerInfoRes(ProgramWithVersion(dir, "p.exe", 6, 65535, 2, 12)).FileVersion(), "6.65535.2.12");
}

TEST(TVerInfoRes, NamesWhatIsMissing) {
  TestDir dir;
  // This file has neither an executable header nor a version resource.
  ASSERT_TRUE(WriteTestFile(dir / "plain.exe", "not a program"));
  const std::string noTranslation = ProgramWithoutTranslation(dir, "q.exe");
  struct Case {
    std::string file;
    std::string message;
    bool noVerInfo;
  } cases[] = {
      {dir / "plain.exe", "No Version Info Available.", true},
      {dir / "absent.exe", "No Version Info Available.", true},
      {noTranslation, "No language info.", false},
  };
  for (const Case& c : cases) {
    try {
      TVerInfoRes info(c.file);
      // Reached only when the constructor does not throw, which no case allows.
      ADD_FAILURE() << c.file << " read as " << info.FileVersion();
    } catch (const ENoVerInfoError& e) {
      // Each catch checks that the case expects this exception type and compares its text with the
      // expected message.
      EXPECT_TRUE(c.noVerInfo) << c.file;
      EXPECT_STREQ(e.what(), c.message.c_str());
    } catch (const EVerInfoError& e) {
      EXPECT_FALSE(c.noVerInfo) << c.file;
      EXPECT_STREQ(e.what(), c.message.c_str());
    }
  }
}

TEST(IsNewerVersion, ComparesWithTheProgramFile) {
  TestDir dir;
  const std::string program = ProgramWithVersion(dir, "Korvane.exe", 6, 0, 0, 12);
  // The cases include equal versions, a three-part text, text that is no version and one with a
  // trailing line break; none of these counts as newer.
  const std::pair<const char*, bool> cases[] = {
      {"6.0.0.9", false}, {"6.0.1.0", true},  {"6.0.0.12", false}, {"6.0.0.13", true},
      {"6.1.2", false},   {"7.0.0.0", true},  {"garbage", false},  {"5.9.9.9\r\n", false},
  };
  for (const auto& [remote, newer] : cases) EXPECT_EQ(IsNewerVersion(remote, program), newer) << remote;
}

TEST(IsNewerVersion, AMissingProgramIsAlwaysOutdatedAndOneWithoutVersionThrows) {
  TestDir dir;
  EXPECT_TRUE(IsNewerVersion("0.0.0.0", dir / "gone.exe"));
  ASSERT_TRUE(WriteTestFile(dir / "plain.exe", "MZ"));
  EXPECT_THROW(IsNewerVersion("9.9.9.9", dir / "plain.exe"), EVerInfoError);
}

}  // namespace
