/*
 * Starts the built program as real processes from throwaway folders that hold copies of the
 * shipped Menu.xml and English language file, and checks its single-instance rule. A second copy,
 * or any copy that finds the instance's global mutex, must exit with code 0 without making
 * windows. The first copy keeps its main window and still answers the registered query message.
 * Other tests cover the settings a first start and exit write, and the error box shown when
 * Menu.xml is missing. The tests need no instance to be running beforehand.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "AppInstance.h"
#include "IniFile.h"
#include "ProgramProcess.h"
#include "StringConv.h"
#include "TestDir.h"

namespace {

// This is the class of the program's application window, the window that answers instance queries.
constexpr wchar_t kApplicationClass[] = L"KorvaneApplication";

// A program folder holding the shipped configuration and language files.
class ProgramFolder {
 public:
  ProgramFolder() {
    // Each file is copied from the built program folder to the same relative path in a fresh
    // TestDir.
    for (const char* file : {"Config\\Menu.xml", "Languages\\eng.ini"})
      WriteTestFile(dir_ / file, ReadTestFile(BuiltProgramFolder() + file));
  }
  const std::string& Path() const { return dir_.Path(); }
  std::string operator/(const std::string& name) const { return dir_ / name; }

 private:
  TestDir dir_;
};

// Starts a copy that must end by itself at once: true when it did, within
// 10 s, with exit code 0 and without ever owning a top-level window.
::testing::AssertionResult EndsSilently(const std::string& folder, const std::string& arguments) {
  // The clock starts before the launch, so the 10 s limit also covers process startup.
  const ULONGLONG start = GetTickCount64();
  ProgramProcess second(folder, arguments);
  if (!second.Started()) return ::testing::AssertionFailure() << "could not start";
  size_t windowsSeen = 0;
  // Windows are counted at every short poll, and a window seen at any poll fails the copy, even if
  // it has gone by the time the copy exits.
  while (!second.WaitForExit(2)) {
    windowsSeen += second.Windows().size();
    if (GetTickCount64() - start > 10000)
      return ::testing::AssertionFailure() << "the second copy is still running";
  }
  // The elapsed time is only printed for the log and is not asserted.
  std::printf("second copy ended after %llu ms\n", GetTickCount64() - start);
  if (windowsSeen) return ::testing::AssertionFailure() << "the second copy made windows";
  if (second.ExitCode() != 0) return ::testing::AssertionFailure() << "exit code " << second.ExitCode();
  return ::testing::AssertionSuccess();
}

TEST(SingleInstance, SecondCopyEndsSilentlyAndLeavesTheFirstAlone) {
  // If a copy is left from an earlier run, the process started here would itself be the second
  // copy.
  ASSERT_FALSE(IsInstanceRunning(InstanceName()));
  ProgramFolder folder;
  ProgramProcess first(folder.Path());
  ASSERT_TRUE(first.Started());
  HWND main = WaitForMainWindow(first, 20000);
  ASSERT_NE(main, nullptr) << "the first copy opens its main window";
  HWND appWindow = first.WaitForWindow(kApplicationClass, 1000);
  ASSERT_NE(appWindow, nullptr);

  // Command-line arguments must not change the outcome, so the second copy is tried both with
  // arguments and without.
  EXPECT_TRUE(EndsSilently(folder.Path(), "/scan --anything"));
  EXPECT_TRUE(EndsSilently(folder.Path(), ""));

  EXPECT_TRUE(first.Running());
  EXPECT_TRUE(IsWindow(main));
  EXPECT_TRUE(IsWindowVisible(main));
  // The first copy's application window still identifies itself.
  EXPECT_EQ(static_cast<uint32_t>(GetWindowLongPtrW(appWindow, GWLP_USERDATA)), kAppWindowTag);
  // Both processes register the message under the instance name, so the system gives them the same
  // message id.
  const UINT msg = RegisterWindowMessageW(Widen(InstanceName()).c_str());
  DWORD_PTR reply = 0;
  // SMTO_ABORTIFHUNG with a 5 s limit makes a hung first copy fail the assertion instead of
  // blocking the test.
  ASSERT_TRUE(SendMessageTimeoutW(appWindow, msg, kInstanceQueryCode, 0, SMTO_ABORTIFHUNG, 5000, &reply));
  EXPECT_EQ(static_cast<uint32_t>(reply), kInstanceReplyCode);
  // The first copy is terminated rather than closed because this test does not check the settings
  // written on exit.
  first.Terminate();
}

TEST(SingleInstance, CopyHoldingOnlyTheGlobalMutexIsFound) {
  ASSERT_FALSE(IsInstanceRunning(InstanceName()));
  HANDLE global = CreateMutexW(nullptr, FALSE, Widen("Global\\" + InstanceName()).c_str());
  ASSERT_NE(global, nullptr);
  ProgramFolder folder;
  EXPECT_TRUE(EndsSilently(folder.Path(), ""));
  // The mutex is released so that later tests see no instance.
  CloseHandle(global);
}

TEST(SingleInstance, FirstStartWithoutSettingsWritesThem) {
  ProgramFolder folder;
  ProgramProcess program(folder.Path());
  HWND main = WaitForMainWindow(program, 20000);
  ASSERT_NE(main, nullptr);
  // The buffer is zeroed, so a window without a title compares as an empty string.
  wchar_t title[64] = {};
  GetWindowTextW(main, title, 64);
  EXPECT_STREQ(title, L"Korvane");
  // The usage report of the first start stores the version it reported.
  EXPECT_EQ(TIniFile(folder / "Korvane.ini").ReadString("config", "TestDataVersion", ""), "6.0.0.1");

  // WM_CLOSE is posted as a user closing the window would send it, and the orderly exit writes the
  // full settings.
  PostMessageW(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit(10000));
  EXPECT_EQ(program.ExitCode(), 0u);
  const TIniFile ini(folder / "Korvane.ini");
  // The count of 18 config keys matches the count ProcessObjectsTest expects after a free.
  EXPECT_EQ(ini.ReadSection("config").size(), 18u);
  EXPECT_EQ(ini.ReadString("config", "LanguageItemIndex", ""), "0");
  EXPECT_EQ(ini.ReadString("config", "TestDataVersion", ""), "6.0.0.1");
  EXPECT_EQ(ini.ReadString("config", "HasScan", ""), "0");
}

TEST(SingleInstance, MissingConfigurationEndsWithAMessageNamingTheFile) {
  // The empty TestDir has no shipped files, so Menu.xml is missing.
  TestDir folder;
  ProgramProcess program(folder.Path());
  // "#32770" is the system dialog class that message boxes use.
  HWND box = program.WaitForWindow(L"#32770", 20000);
  ASSERT_NE(box, nullptr) << "an error message is shown";
  const std::string file = folder / "Config\\Menu.xml";
  // The box is listed before its controls are filled in: wait for them.
  auto namesFile = [&] {
    const std::vector<std::string> texts = ChildTexts(box);
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(file) != std::string::npos; });
  };
  const ULONGLONG end = GetTickCount64() + 10000;
  while (!namesFile() && GetTickCount64() < end) Sleep(20);
  EXPECT_TRUE(namesFile()) << "no text names " << file;
  // Neither the main window nor the application window may exist while the error is shown.
  for (HWND window : program.Windows()) {
    EXPECT_NE(ClassOf(window), L"KorvaneWindow");
    EXPECT_NE(ClassOf(window), kApplicationClass);
  }
  // Posting IDOK closes the box, after which the program must exit with code 1 and leave no
  // settings file.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(program.WaitForExit(10000));
  EXPECT_EQ(program.ExitCode(), 1u);
  EXPECT_FALSE(TestFileExists(folder / "Korvane.ini"));
}

}  // namespace
