#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AppPaths.h"
#include "Config.h"
#include "PNGButton.h"
#include "POCheckBox.h"
#include "ProcessObjects.h"
#include "PromptRecorder.h"
#include "RegistryValue.h"
#include "RunKeyText.h"
#include "SettingFrm.h"
#include "StringConv.h"
#include "TestAppFolder.h"
#include "WindowDriver.h"

namespace {

std::string ShippedText(const std::string& relative) {
  std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The settings file's value of a key, read straight from the disk.
std::string StoredValue(const std::string& file, const char* key) {
  wchar_t buf[64] = L"";
  GetPrivateProfileStringW(L"config", Widen(key).c_str(), L"<none>", buf, 64, Widen(file).c_str());
  return Narrow(buf);
}

bool RunValue(std::string& data) { return RegReadStringValue(HKEY_LOCAL_MACHINE, kRunKeyValuePath, data); }

struct Option {
  int tag;
  const char* key;  // in the settings file
  bool (TIniOptions::*get)() const;
};
const Option kOptions[] = {
    {0, "RealTimeScanAndFix", &TIniOptions::IsRealTimeScanAndFix},
    {1, "StartWhenWindowRun", &TIniOptions::StartWhenWindowsRun},
    {2, "ToCreatePointBeforeFixDll", &TIniOptions::CreatePointBeforeFix},
    {3, "CheckUpdate", &TIniOptions::CheckUpdateWithStartUp},
    {4, "CloseToHide", &TIniOptions::IsCloseToHide},
};

class SettingPageTest : public ::testing::Test, protected WindowTestBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.WriteAppConfig("<AppName Text=\"Korvane\"/>"));
    ASSERT_TRUE(folder_.WriteLanguageFile("eng", ShippedText("resources/dist/Languages/eng.ini")));
    RegDeleteValueByPath(HKEY_LOCAL_MACHINE, kRunKeyValuePath);
    Start();
  }
  void TearDown() override {
    Stop();
    RegDeleteValueByPath(HKEY_LOCAL_MACHINE, kRunKeyValuePath);
  }
  // A start of the program as far as this page cares: settings read from
  // the file, the page opened from the registry of pages.
  void Start() {
    CreateProcessObjects();
    area_ = host_->Make<TWindow>();
    area_->SetBounds(0, 0, 726, 552);
    BaseFunctionList().Execute(mftNone, *area_);
    page_ = dynamic_cast<TFormSetting*>(TFormBase::CurrentPage());
    ASSERT_NE(page_, nullptr);
  }
  void Stop() {
    if (area_) host_->FreeChild(area_);
    area_ = nullptr;
    page_ = nullptr;
    FreeProcessObjects();
  }
  void Save() { ClickAt(page_->SaveButton(), 5, 5); }

  TestAppFolder folder_;
  TWindow* area_ = nullptr;
  TFormSetting* page_ = nullptr;
};

TEST_F(SettingPageTest, EachOptionReachesTheFileOnSaveAndComesBackAfterARestart) {
  EXPECT_EQ(page_->SettingsInfo().Title, "Settings");
  EXPECT_EQ(page_->CheckBox(4).Caption(), "Keep Korvane in the notification area when its window is closed");
  const std::string file = folder_ / "Korvane.ini";
  for (const Option& option : kOptions) {
    SCOPED_TRACE(option.key);
    // Only this option on: a mix-up of two options shows.
    for (const Option& other : kOptions) page_->CheckBox(other.tag).SetChecked(other.tag == option.tag);
    Save();
    for (const Option& other : kOptions) {
      EXPECT_EQ((IniOptions().*other.get)(), other.tag == option.tag) << other.key;
      // On the disk at once, not only when the program ends.
      EXPECT_EQ(StoredValue(file, other.key), other.tag == option.tag ? "1" : "0") << other.key;
    }
    Stop();
    Start();
    for (const Option& other : kOptions)
      EXPECT_EQ(page_->CheckBox(other.tag).Checked(), other.tag == option.tag) << other.key;
  }
}

TEST_F(SettingPageTest, ChangesWithoutSaveAreNotStored) {
  page_->CheckBox(4).SetChecked(true);
  Stop();  // leaving without Save; the exit writes the settings as they were
  Start();
  EXPECT_FALSE(page_->CheckBox(4).Checked());
  EXPECT_FALSE(IniOptions().IsCloseToHide());
}

TEST_F(SettingPageTest, StartWithWindowsWritesTheQuotedPathAndRemovesIt) {
  std::string data;
  page_->CheckBox(1).SetChecked(false);
  Save();  // nothing to remove: no complaint
  EXPECT_FALSE(RunValue(data));

  page_->CheckBox(1).SetChecked(true);
  Save();
  ASSERT_TRUE(RunValue(data));
  EXPECT_EQ(data, "\"" + ApplicationExeName() + "\"");

  page_->CheckBox(1).SetChecked(false);
  Save();
  EXPECT_FALSE(RunValue(data));
}

TEST_F(SettingPageTest, ASettingsFileThatCannotBeWrittenIsReported) {
  PromptRecorder prompts;
  const std::string file = folder_ / "Korvane.ini";
  Save();
  ASSERT_TRUE(prompts.Asked().empty());
  // A folder where the file should be: no write can succeed there.
  ASSERT_TRUE(DeleteFileW(Widen(file).c_str()));
  ASSERT_TRUE(CreateDirectoryW(Widen(file).c_str(), nullptr));
  page_->CheckBox(3).SetChecked(true);
  Save();
  RemoveDirectoryW(Widen(file).c_str());
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_NE(prompts.Asked()[0].text.find("Unable to write to"), std::string::npos) << prompts.Asked()[0].text;
  EXPECT_TRUE(IniOptions().CheckUpdateWithStartUp());  // kept for the next save
}

}  // namespace
