// The whole start of the built program against the real server: the splash
// runs the checks, a newer library comes in, the usage report goes once per
// version, a newer program is offered, and a dead server costs a little time
// and nothing else.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "CommFuncLibs.h"
#include "IniFile.h"
#include "LibrarySignature.h"
#include "ProgramProcess.h"
#include "ScanTestSupport.h"
#include "TestDir.h"
#include "TestLibrarySigner.h"
#include "TestServer.h"
#include "TextUtils.h"

namespace {

// Both the main window and the first box must appear within 45 s, which leaves room for three 10 s
// server time-outs.
constexpr DWORD kStartMs = 45000;

// A program folder with the shipped files, pointed at a server and set to
// English, with a library of version 12.
class StartFolder {
 public:
  explicit StartFolder(const std::string& siteBase, const std::string& libraryServer) {
    for (const char* file : {"Config\\Splash.png", "Languages\\eng.ini"})
      EXPECT_TRUE(WriteTestFile(dir_ / file, ReadTestFile(BuiltProgramFolder() + file)));
    std::string menu = ReadTestFile(BuiltProgramFolder() + "Config\\Menu.xml");
    // ReplaceAll needs the shipped loopback address to appear exactly as written, and the check
    // below catches a Menu.xml in which it does not.
    menu = ReplaceAll(menu, "<website src=\"http://127.0.0.1:8080\"/>", "<website src=\"" + siteBase + "\"/>");
    menu = ReplaceAll(menu, "<LibraryServer Link=\"http://127.0.0.1:8080\"/>",
                      "<LibraryServer Link=\"" + libraryServer + "\"/>");
    EXPECT_NE(menu.find(siteBase), std::string::npos);
    EXPECT_TRUE(WriteTestFile(dir_ / "Config\\Menu.xml", menu));
    EXPECT_TRUE(WriteTestFile(dir_ / "Korvane.ini", "[config]\r\nLanguageItemIndex=3\r\n"));
    // The local library is compressed XML with one entry at version 12, and its .sig is made with
    // the test key so the program accepts it as current.
    oldLibrary_ = ZlibCompress(LibraryXml({{"old.dll", "System32\\"}}, GetWindowsEditionName(), 12));
    EXPECT_TRUE(WriteTestFile(LibraryPath(), oldLibrary_));
    EXPECT_TRUE(WriteTestFile(LibraryPath() + ".sig", SignLibraryForTests(oldLibrary_)));
  }

  const std::string& Path() const { return dir_.Path(); }
  // The file name follows the running Windows edition, so the path differs between machines.
  std::string LibraryPath() const { return dir_ / ("Data\\" + GetWindowsEditionName() + ".DAT"); }
  const std::string& OldLibrary() const { return oldLibrary_; }
  std::string Setting(const std::string& key) const {
    // A fresh TIniFile is read on every call, so it sees whatever the program wrote since the last
    // call.
    TIniFile ini(dir_ / "Korvane.ini");
    return ini.ReadString("config", key, "");
  }

 private:
  TestDir dir_;
  std::string oldLibrary_;
};

// What a start showed before its main window: the splash, message boxes.
struct StartSeen {
  HWND main = nullptr;
  bool splash = false;
  HWND box = nullptr;  // the first message box
};

// Polls every 20 ms until the main window appears, the program ends or kStartMs passes. It records
// a visible window titled TLoadEventSplash and the first visible dialog box. With stopAtBox set it
// returns at that box without waiting for the main window.
StartSeen WatchStart(const ProgramProcess& program, bool stopAtBox) {
  StartSeen seen;
  const ULONGLONG end = GetTickCount64() + kStartMs;
  while (GetTickCount64() < end && program.Running()) {
    for (HWND hwnd : program.Windows()) {
      if (!IsWindowVisible(hwnd)) continue;
      if (TextOf(hwnd) == "TLoadEventSplash") seen.splash = true;
      if (ClassOf(hwnd) == L"#32770" && !seen.box) seen.box = hwnd;
    }
    if (seen.box && stopAtBox) return seen;
    // A wait of 0 checks for the main window only once.
    if ((seen.main = WaitForMainWindow(program, 0)) != nullptr) return seen;
    Sleep(20);
  }
  return seen;
}

size_t LineCount(const std::string& text) {
  size_t n = 0;
  // The function counts newline characters, so a last line without '\n' is not counted.
  for (char c : text) n += c == '\n';
  return n;
}

TEST(StartupChecks, ANewerLibraryComesInAndTheReportGoesOncePerVersion) {
  TestServer server;
  const std::string served =
      ZlibCompress(LibraryXml({{"new1.dll", "System32\\"}, {"new2.dll", "System32\\"}}, GetWindowsEditionName(), 13));
  ASSERT_TRUE(server.PutLibrary(GetWindowsEditionName() + ".DAT", served));
  StartFolder folder(server.BaseUrl(), server.BaseUrl());
  {
    ProgramProcess program(folder.Path());
    ASSERT_TRUE(program.Started());
    const StartSeen seen = WatchStart(program, false);
    ASSERT_NE(seen.main, nullptr) << "no main window";
    EXPECT_TRUE(seen.splash);
    EXPECT_EQ(seen.box, nullptr) << TextOf(seen.box);
  }
  EXPECT_EQ(ReadTestFile(folder.LibraryPath()), served);
  // No .TMP file may remain beside the library once the download has been taken in.
  EXPECT_FALSE(TestFileExists(folder.LibraryPath() + ".TMP"));
  const std::string reports = server.UsageReports();
  ASSERT_EQ(LineCount(reports), 1u) << reports;
  // The single report line is tab-separated, with an empty third field.
  EXPECT_EQ(reports, GetWindowsEditionName() + "\t6.0.0.1\t\t1=1\n");
  EXPECT_EQ(folder.Setting("TestDataVersion"), "6.0.0.1");

  // The next start of the same version reports nothing, and the library is current.
  ProgramProcess again(folder.Path());
  ASSERT_NE(WatchStart(again, false).main, nullptr);
  EXPECT_EQ(LineCount(server.UsageReports()), 1u);
  EXPECT_EQ(ReadTestFile(folder.LibraryPath()), served);
}

TEST(StartupChecks, ALibraryWithoutTheMakersSignatureIsRefusedAndTheOldOneStays) {
  TestServer server;
  const std::string served = ZlibCompress(LibraryXml({{"new1.dll", "System32\\"}}, GetWindowsEditionName(), 13));
  struct Case {
    const char* what;
    std::string signature;
  } cases[] = {
      {"no signature", ""},
      {"signed by another key", SignLibraryWithOtherKey(served)},
      {"the signature of other bytes", SignLibraryForTests(served + " ")},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(server.PutLibrary(GetWindowsEditionName() + ".DAT", served, c.signature));
    // Each case gets a fresh folder, so it starts again from the version 12 library and its valid
    // signature.
    StartFolder folder(server.BaseUrl(), server.BaseUrl());
    ProgramProcess program(folder.Path());
    const StartSeen seen = WatchStart(program, false);
    ASSERT_NE(seen.main, nullptr) << c.what;
    EXPECT_EQ(seen.box, nullptr) << c.what << ": " << TextOf(seen.box);
    EXPECT_EQ(ReadTestFile(folder.LibraryPath()), folder.OldLibrary()) << c.what;
    // The old signature still verifies against the old bytes, so neither file was touched.
    EXPECT_TRUE(LibrarySignatureValid(folder.OldLibrary(), ReadTestFile(folder.LibraryPath() + ".sig"))) << c.what;
    EXPECT_FALSE(TestFileExists(folder.LibraryPath() + ".TMP")) << c.what;
  }
}

TEST(StartupChecks, ADeadServerStillOpensTheMainWindowWithoutAWord) {
  // Nothing listens on port 1 of loopback, so each connection is refused at once.
  StartFolder folder("http://127.0.0.1:1", "http://127.0.0.1:1");
  const ULONGLONG start = GetTickCount64();
  ProgramProcess program(folder.Path());
  const StartSeen seen = WatchStart(program, false);
  ASSERT_NE(seen.main, nullptr);
  EXPECT_EQ(seen.box, nullptr) << TextOf(seen.box);
  std::printf("main window after %llu ms with the server down\n", GetTickCount64() - start);
  EXPECT_EQ(ReadTestFile(folder.LibraryPath()), folder.OldLibrary());
  // The report's answer is not looked at: the version counts as reported.
  EXPECT_EQ(folder.Setting("TestDataVersion"), "6.0.0.1");
}

TEST(StartupChecks, ASilentServerIsWaitedForBoundedlyAndTheStartGoesOn) {
  TestServer server;
  // The server waits 40 s before it answers, which is longer than each of the program's time-outs.
  const std::string silent = server.BaseUrl() + "/_fault/delay=40000";
  StartFolder folder(silent, silent);
  const ULONGLONG start = GetTickCount64();
  ProgramProcess program(folder.Path());
  const StartSeen seen = WatchStart(program, false);
  ASSERT_NE(seen.main, nullptr);
  EXPECT_EQ(seen.box, nullptr) << TextOf(seen.box);
  const ULONGLONG spent = GetTickCount64() - start;
  std::printf("main window after %llu ms with a silent server\n", spent);
  // The usage report, the program check and the library check each give up
  // after 10 s; the library's size query is not reached.
  EXPECT_LT(spent, 3 * 10000 + 8000u);
  EXPECT_EQ(ReadTestFile(folder.LibraryPath()), folder.OldLibrary());
}

class NewerProgram : public ::testing::Test {
 protected:
  NewerProgram() : folder_(server_.Url("newer"), server_.BaseUrl()) {
    EXPECT_TRUE(server_.PutFile("newer/app/getkorvaneversion.aspx", "6.0.1.0"));
  }

  // Waits for the question and answers it with the button given.
  void Answer(const ProgramProcess& program, int button) {
    const StartSeen seen = WatchStart(program, true);
    ASSERT_NE(seen.box, nullptr) << "no question";
    EXPECT_EQ(TextOf(seen.box), "Hint");
    const std::vector<std::string> texts = ChildTexts(seen.box);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "A new version of Korvane is available. Do you want to download it now?"),
              texts.end());
    // The IDYES or IDNO id finds the box's button, and the click is posted so the box handles it
    // in its own message loop.
    HWND choice = GetDlgItem(seen.box, button);
    ASSERT_NE(choice, nullptr);
    PostMessageW(choice, BM_CLICK, 0, 0);
  }

  TestServer server_;
  StartFolder folder_;
};

TEST_F(NewerProgram, DecliningGoesOnToTheMainWindow) {
  ProgramProcess program(folder_.Path());
  Answer(program, IDNO);
  EXPECT_NE(WaitForMainWindow(program, kStartMs), nullptr);
}

TEST_F(NewerProgram, AcceptingEndsTheProgram) {
  ProgramProcess program(folder_.Path());
  Answer(program, IDYES);
  ASSERT_TRUE(program.WaitForExit(kStartMs));
  EXPECT_EQ(program.ExitCode(), 0u);
}

}  // namespace
