/*
 * Tests the lifecycle of the global process objects in a test application folder. Creating them
 * reads the configuration and language files. Their accessors throw std::logic_error while no
 * objects exist. Freeing writes the settings file and the scan-failer list and then releases
 * everything. Each test starts from SetUp's minimal configuration and English file, and TearDown
 * frees again so the next test starts empty.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "AppInstance.h"
#include "Application.h"
#include "Config.h"
#include "FilterScanFailer.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "StringConv.h"
#include "TestAppFolder.h"

namespace {

class ProcessObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configuration only names the application, and the language file holds one TButton entry,
    // which the first test reads back as "Exit".
    ASSERT_TRUE(folder_.WriteAppConfig("<AppName Text=\"Korvane Test\"/>"));
    ASSERT_TRUE(folder_.WriteLanguageFile("eng", "[TButton]\nbtnExit=Exit\n"));
  }
  void TearDown() override {
    // A test may already have freed the objects or hit a write error, so any exception from this
    // extra free is dropped.
    try {
      FreeProcessObjects();
    } catch (...) {
    }
  }
  TestAppFolder folder_;
};

TEST_F(ProcessObjectsTest, StartReadsTheFilesAndExitWritesTheSettings) {
  CreateProcessObjects();
  ASSERT_TRUE(ProcessObjectsExist());
  EXPECT_EQ(MultiLanguage().LanguageItemIndex(), -1);
  EXPECT_EQ(MultiLanguage().LanguageItems("TButton", "btnExit"), "Exit");
  EXPECT_EQ(AppCongfig().AppName(), "Korvane Test");
  EXPECT_EQ(IniOptions().LanguageItemIndex(), 0);
  // A second create is refused while objects exist, so they are never silently replaced.
  EXPECT_THROW(CreateProcessObjects(), std::logic_error);

  IniOptions().SetHomeScanTotalFiles(42);
  // Setting an option only changes memory, and the settings file appears only when the objects are
  // freed.
  EXPECT_FALSE(TestFileExists(folder_ / "Korvane.ini"));
  FreeProcessObjects();
  EXPECT_FALSE(ProcessObjectsExist());
  EXPECT_THROW(IniOptions(), std::logic_error);
  EXPECT_THROW(MultiLanguage(), std::logic_error);
  EXPECT_EQ(TIniFile(folder_ / "Korvane.ini").ReadString("config", "HomeScanFiles", ""), "42");
  // Freeing writes the whole config section, 18 keys, and not just the key that changed.
  EXPECT_EQ(TIniFile(folder_ / "Korvane.ini").ReadSection("config").size(), 18u);

  CreateProcessObjects();
  // Creating again reads the file the previous free wrote, so 42 survives the restart.
  EXPECT_EQ(IniOptions().HomeScanTotalFiles(), 42);
}

TEST_F(ProcessObjectsTest, ExitWritesTheSkipListOnceAndReleasesIt) {
  const std::string path = "C:\\windows\\gone\\a.dll";
  CreateProcessObjects();
  TFilterScanFailer::AddScanFailerItem(path);
  // Removed behind the program's back: exit writes the list once more.
  ASSERT_TRUE(DeleteFileW(Widen(folder_ / "TempScan.dat").c_str()));
  FreeProcessObjects();
  // The list file holds one path per line, each ended by CRLF.
  EXPECT_EQ(ReadTestFile(folder_ / "TempScan.dat"), path + "\r\n");

  // Released: the next start reads the file anew, so deleting it while the
  // program is not running empties the list.
  ASSERT_TRUE(DeleteFileW(Widen(folder_ / "TempScan.dat").c_str()));
  CreateProcessObjects();
  // After the file is deleted between runs, the fresh create starts with an empty list.
  EXPECT_FALSE(TFilterScanFailer::ExistScanFailerItem(path));
}

TEST_F(ProcessObjectsTest, BadConfigurationLeavesNothingBehind) {
  ASSERT_TRUE(WriteTestFile(folder_ / "Config\\Menu.xml", "<Korvane><Application>"));
  // An unclosed Menu.xml makes creation throw EConfigError.
  EXPECT_THROW(CreateProcessObjects(), EConfigError);
  EXPECT_FALSE(ProcessObjectsExist());
  EXPECT_THROW(AppCongfig(), std::logic_error);
  // After a failed create, freeing does nothing and writes no settings file.
  FreeProcessObjects();
  EXPECT_FALSE(TestFileExists(folder_ / "Korvane.ini"));
}

TEST_F(ProcessObjectsTest, ExitFreesEverythingEvenWhenTheSettingsCannotBeWritten) {
  CreateProcessObjects();
  TApplication app;
  // An instance is registered so the test can show that freeing still clears it when the settings
  // write throws.
  SetAppInstance(std::make_unique<TAppInstance>("korvane objects test", app.Handle()));
  ASSERT_TRUE(IsInstanceRunning("korvane objects test"));
  // Another program holds the settings file open for itself.
  HANDLE lock = CreateFileW(Widen(folder_ / "Korvane.ini").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                            nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);

  // Freeing must throw EIniFileException naming the locked file, yet still release the objects and
  // the instance registration.
  try {
    FreeProcessObjects();
    ADD_FAILURE() << "a settings file that cannot be written must not be reported as saved";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + (folder_ / "Korvane.ini"));
  }
  EXPECT_FALSE(ProcessObjectsExist());
  EXPECT_EQ(AppInstance(), nullptr);
  EXPECT_FALSE(IsInstanceRunning("korvane objects test"));
  CloseHandle(lock);
}

}  // namespace
