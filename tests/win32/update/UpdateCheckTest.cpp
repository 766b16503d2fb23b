// The two start-up questions to the maker's site, against the real server:
// its own answers, answers a test puts on a site of its own, a dead server
// and one that keeps silent.
#include <gtest/gtest.h>

#include "CheckDLLsUpdate.h"
#include "CheckSoftwareUpdate.h"
#include "CommFuncLibs.h"
#include "ProgramCopies.h"
#include "PromptRecorder.h"
#include "ScanTestSupport.h"
#include "StringConv.h"
#include "TestServer.h"

namespace {

// Every blank removed, as the site keys its libraries.
std::string CompactEdition() {
  std::string name;
  for (char c : GetWindowsEditionName())
    if (c != ' ') name += c;
  return name;
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  // A site of the test's own below the server, answering `body` to the
  // version queries.
  std::string SiteAnswering(const std::string& body) {
    const std::string site = "site" + std::to_string(sites_++);
    EXPECT_TRUE(server_.PutFile(site + "/App/GetXmlSystemVersion.aspx", body));
    EXPECT_TRUE(server_.PutFile(site + "/app/getkorvaneversion.aspx", body));
    return server_.Url(site);
  }

  void WriteLocalLibrary(int version, const std::string& edition) const {
    app_.WriteLibraryBytes(ZlibCompress(LibraryXml({{"a.dll", "System32\\"}}, edition, version)));
  }

  TestServer server_;
  TestApp app_;
  int sites_ = 0;
};

TEST_F(UpdateCheckTest, LibraryCheckComparesTheLocalNumberWithTheSites) {
  struct Case {
    int local;  // 0: no local library
    std::string answer;
    bool update;
  } cases[] = {
      {12, "12", false}, {12, "13", true}, {12, "abc", false}, {12, "11", false},
      {0, "1", true},    {0, "abc", false}, {12, "", false},
  };
  for (const Case& c : cases) {
    DeleteFileW(Widen(app_.LibraryPath()).c_str());
    if (c.local) WriteLocalLibrary(c.local, GetWindowsEditionName());
    EXPECT_EQ(CheckDLLsUpdate(SiteAnswering(c.answer)), c.update) << "local " << c.local << ", site '" << c.answer << "'";
  }
}

TEST_F(UpdateCheckTest, ALibraryOfAnotherEditionOrADamagedOneCountsAsNone) {
  WriteLocalLibrary(50, "Windows 95");
  EXPECT_TRUE(CheckDLLsUpdate(SiteAnswering("3")));
  // Damaged: replaced without a word to the user.
  PromptRecorder prompts;
  app_.WriteLibraryBytes(ZlibCompress(LibraryXml({}, GetWindowsEditionName(), 50)).substr(0, 20));
  EXPECT_TRUE(CheckDLLsUpdate(SiteAnswering("3")));
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(UpdateCheckTest, LibraryCheckAsksTheSiteForThisEdition) {
  // The server's own endpoint answers the version inside the library it serves.
  ASSERT_TRUE(server_.PutLibrary(CompactEdition() + ".DAT",
                                 ZlibCompress(LibraryXml({{"b.dll", "System32\\"}}, GetWindowsEditionName(), 13))));
  WriteLocalLibrary(12, GetWindowsEditionName());
  EXPECT_TRUE(CheckDLLsUpdate(server_.BaseUrl()));
  WriteLocalLibrary(13, GetWindowsEditionName());
  EXPECT_FALSE(CheckDLLsUpdate(server_.BaseUrl() + "/"));
}

TEST_F(UpdateCheckTest, ProgramCheckComparesWithTheProgramFile) {
  const std::string program = ProgramWithVersion(app_.Dir(), "Korvane.exe", 6, 0, 0, 12);
  const std::pair<const char*, bool> cases[] = {
      {"6.0.0.9", false}, {"6.0.1.0", true}, {"6.1.2", false}, {"", false}};
  for (const auto& [answer, newer] : cases)
    EXPECT_EQ(CheckSoftwareUpdate(SiteAnswering(answer), program), newer) << answer;
  // The server's own endpoint publishes 6.0.0.1.
  EXPECT_FALSE(CheckSoftwareUpdate(server_.BaseUrl(), program));
  EXPECT_TRUE(CheckSoftwareUpdate(server_.BaseUrl(), ProgramWithVersion(app_.Dir(), "old.exe", 5, 9, 0, 0)));
}

TEST_F(UpdateCheckTest, ProgramWithoutVersionInformationIsNeverOffered) {
  ASSERT_TRUE(WriteTestFile(app_.Dir() / "plain.exe", "MZ"));
  EXPECT_FALSE(CheckSoftwareUpdate(SiteAnswering("99.0.0.0"), app_.Dir() / "plain.exe"));
}

TEST_F(UpdateCheckTest, ErrorPagesAreNoAnswer) {
  WriteLocalLibrary(12, GetWindowsEditionName());
  // A 500 page whose text could read as a number must not count.
  const std::string failing = server_.BaseUrl() + "/_fault/status=500";
  EXPECT_FALSE(CheckDLLsUpdate(failing));
  EXPECT_FALSE(CheckSoftwareUpdate(failing, ProgramWithVersion(app_.Dir(), "k.exe", 1, 0, 0, 0)));
}

TEST(UpdateCheckWaits, ADeadServerCostsLittleAndASilentOneTheWait) {
  TestApp app;
  ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(CheckDLLsUpdate("http://127.0.0.1:1"));
  EXPECT_LT(GetTickCount64() - start, TUpdateCheckThread::kWaitMs);

  TestServer server;
  start = GetTickCount64();
  EXPECT_FALSE(CheckDLLsUpdate(server.BaseUrl() + "/_fault/delay=20000"));
  const ULONGLONG spent = GetTickCount64() - start;
  EXPECT_GE(spent + 50, TUpdateCheckThread::kWaitMs);
  EXPECT_LT(spent, TUpdateCheckThread::kWaitMs + 3000);
}

}  // namespace
