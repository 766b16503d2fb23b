/*
 * Checks the language and menu files the build staged beside the program. It covers the English
 * texts of the main window and summary page, a fixed set of keys in each of 18 languages, and
 * every kind and picture the shipped menu names. Before each test the fixture points the
 * application folder at the build's binary folder, and afterwards it clears the setting, so the
 * loaders read the staged files.
 */
#include <gtest/gtest.h>

#include "AppPaths.h"
#include "BuildPaths.h"
#include "Config.h"
#include "FileBytes.h"
#include "MenuDefinition.h"
#include "MenuFuncType.h"
#include "PictureNames.h"
#include "PictureResources.h"
#include "PoMultiLanguage.h"
#include "SoftwareDesInfo.h"

namespace {

// The files that ship beside Korvane.exe, as the build staged them.
class ShippedFiles : public ::testing::Test {
 protected:
  // The build folder path is converted to one the Windows side can open.
  ShippedFiles() { SetApplicationFolderForTesting(WinePathOf(KORVANE_BIN_DIR "/")); }
  // Clearing the folder again keeps later tests in the executable from reading the staged files.
  ~ShippedFiles() override { SetApplicationFolderForTesting(""); }
};

TEST_F(ShippedFiles, EnglishHasEveryTextOfTheMainWindowAndSummaryPage) {
  TPOMultiLanguage language;
  // Index 3 is English, as in the main-window fixture.
  language.SetLanguageItemIndex(3);
  const TSoftwareDesInfo info = LoadSoftwareDesInfo(language);
  for (const std::string* text :
       {&info.SoftwareFuncDes, &info.Start, &info.Home, &info.Support, &info.News, &info.Quit, &info.HowItWorks,
        &info.Help, &info.About, &info.Version, &info.Language, &info.NewVersion, &info.Summary,
        &info.LastScanDate, &info.FoundErrorDll, &info.FixedErrorDll, &info.Advertisement, &info.AdvLink1,
        &info.AdvLink2, &info.UnScan, &info.G1})
    EXPECT_FALSE(text->empty()) << "a TPOSearchDllMainFrm text is missing";
  // Version is a format string, so it must carry the %s placeholder.
  EXPECT_NE(info.Version.find("%s"), std::string::npos);

  // Walks every kind from 0 up to kMenuFuncTypeCount - 1 by its name, so any kind without a menu
  // text fails here.
  for (int kind = 0; kind < kMenuFuncTypeCount; ++kind) {
    const std::string name(MenuFuncTypeName(static_cast<TMenuFuncType>(kind)));
    EXPECT_FALSE(language.LanguageItems("TPOMenu", name).empty()) << name;
  }
  for (const char* key : {"Title", "CPU", "OS", "RAM", "ComName", "clientInitTitle", "clientInitDes",
                          "clientHealthDes", "SDllDetecte", "ClientErrorDes", "lblsubmit.Caption",
                          "lblfix.Caption", "btnFixALL.Caption", "btnDetails.Caption"})
    EXPECT_FALSE(language.LanguageItems("TFormManager", key).empty()) << key;
  for (const char* key : {"btnStartScan", "btnSubmit"}) EXPECT_FALSE(language.LanguageItems("TButton", key).empty());
  for (const char* key : {"Title0", "Title1", "Title2"}) EXPECT_FALSE(language.LanguageItems("TSplash", key).empty());
}

TEST_F(ShippedFiles, EveryLanguageLoadsItsOwnTexts) {
  TPOMultiLanguage english;
  english.SetLanguageItemIndex(3);
  // Loads each of the 18 indexes, 0 to 17, into a fresh manager.
  for (int index = 0; index < 18; ++index) {
    TPOMultiLanguage language;
    language.SetLanguageItemIndex(-1);  // as the program does first: a new manager stands at 0 with nothing loaded
    language.SetLanguageItemIndex(index);
    for (const auto& [section, key] : {std::pair{"TSplash", "Title0"}, std::pair{"TPOSearchDllMainFrm", "NewVersion"},
                                       std::pair{"TPOMenu", "mftHome"}, std::pair{"TFormHome", "pBtnStartScanCaption"}}) {
      const std::string text = language.LanguageItems(section, key);
      EXPECT_FALSE(text.empty()) << index << " " << section << "." << key;
      // Whole sentences always read differently from the English ones.
      if (index != 3 && std::string(section) != "TPOMenu" && std::string(section) != "TFormHome")
        EXPECT_NE(text, english.LanguageItems(section, key)) << index << " " << section << "." << key;
    }
    // The submission form's keys must exist in every language; they are not compared with English.
    for (const char* key : {"Title", "Tip", "Dllname", "Os", "Email", "Description", "System_type", "DonotEmpty",
                            "UpLoadComplete", "UpLoadFailer", "Hint", "Invalid_email"})
      EXPECT_FALSE(language.LanguageItems("TFormSubmit", key).empty()) << index << " TFormSubmit." << key;
  }
}

TEST_F(ShippedFiles, TheMenuNamesKnownKindsAndPictures) {
  // Reads the menu file from the application folder the fixture set, then parses it.
  const TMenuDefinition menu = ParseMenuDefinition(ReadFileBytes(AppConfigFileName()));
  ASSERT_FALSE(menu.Items.empty());
  // The first top item must be home, the item the window opens when shown.
  EXPECT_EQ(menu.Items.front().Type, "mftHome");
  auto check = [](const TMenuEntryDef& item) {
    TMenuFuncType kind;
    // Every type, whether of a top item or a sub-item, must name a known kind. kind is only the
    // out value.
    EXPECT_TRUE(MenuFuncTypeFromName(item.Type, kind)) << item.Type;
    // The item's res names three button pictures, normal, over and down, and each must exist.
    const ButtonPictureNames pictures = MenuPictures(item.Res);
    for (const std::string& name : {pictures.normal, pictures.over, pictures.down})
      EXPECT_TRUE(PictureExists(name)) << name;
  };
  for (const TMenuEntryDef& item : menu.Items) {
    check(item);
    for (const TMenuEntryDef& sub : item.Children) check(sub);
  }
}

}  // namespace
