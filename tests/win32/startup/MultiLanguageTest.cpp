/*
 * Tests TPOMultiLanguage. SetLanguageItemIndex maps an index to Languages\<code>.ini, replaces the
 * loaded texts with that file's, and notifies registered listeners. LanguageItems then looks texts
 * up by section and key regardless of case. Each test starts from three written language files.
 * Listeners are TLangChangedNotify bindings, and equal bindings identify the registration to
 * remove.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppPaths.h"
#include "IniFile.h"
#include "PoMultiLanguage.h"
#include "ProgramProcess.h"
#include "TestAppFolder.h"

namespace {

// Logs "name:code" or "name:other", so the tests can check both the order of calls and which
// binding ran.
struct Listener {
  std::vector<std::string>* Log;
  std::string Name;
  void Changed(TPOMultiLanguage& sender) { Log->push_back(Name + ":" + sender.LanguageCode()); }
  void Other(TPOMultiLanguage&) { Log->push_back(Name + ":other"); }
};

// Two bindings of the same member to the same object compare equal, which lets a fresh
// OnChanged(a) remove an earlier registration.
TLangChangedNotify OnChanged(Listener& l) { return TLangChangedNotify::Bind<&Listener::Changed>(&l); }
TLangChangedNotify OnOther(Listener& l) { return TLangChangedNotify::Bind<&Listener::Other>(&l); }

class MultiLanguageTest : public ::testing::Test {
 protected:
  // Only eng, fre and tpe exist. The tests select them through indexes 5 for fre and 17 for tpe,
  // with eng as the fallback.
  void SetUp() override {
    ASSERT_TRUE(folder_.WriteLanguageFile("eng",
                                          "; comment\n[TFormSetting]\nchkStartup.Caption=Start with Windows\n"
                                          "Title=Settings\n[TButton]\nbtnExit=Exit\n"));
    ASSERT_TRUE(folder_.WriteLanguageFile("fre",
                                          "[TFormSetting]\nchkStartup.Caption=Démarrer avec Windows\n"
                                          "[TButton]\nbtnExit=Quitter\n"));
    ASSERT_TRUE(folder_.WriteLanguageFile("tpe", "[TButton]\nbtnExit=退出 ελληνικά\n"));
  }

  TestAppFolder folder_;
  TPOMultiLanguage language_;
};

TEST_F(MultiLanguageTest, IndexesOutsideTheTableLoadEnglish) {
  // No file is loaded until an index is set.
  EXPECT_EQ(language_.LanguageItems("TButton", "btnExit"), "") << "nothing is loaded at first";
  // 18 and -1 are outside the table and, like 3, select eng.ini. LanguageItemIndex still reports
  // the index exactly as it was set.
  for (int index : {18, -1, 3}) {
    language_.SetLanguageItemIndex(index);
    EXPECT_EQ(language_.LanguageItemIndex(), index);
    EXPECT_EQ(language_.LanguageIniFile(), folder_ / "Languages\\eng.ini");
    EXPECT_EQ(language_.LanguageItems("TButton", "btnExit"), "Exit") << index;
  }
  language_.SetLanguageItemIndex(5);
  EXPECT_EQ(language_.LanguageItems("TButton", "btnExit"), "Quitter");
  // Switching files drops the old entries rather than merging them, so Title from eng is gone.
  EXPECT_EQ(language_.LanguageItems("TFormSetting", "Title"), "") << "entries of the old file are gone";
  language_.SetLanguageItemIndex(17);
  EXPECT_EQ(language_.LanguageItems("TButton", "btnExit"), "退出 ελληνικά");
}

TEST_F(MultiLanguageTest, LookupsIgnoreTheCaseOfSectionAndKey) {
  language_.SetLanguageItemIndex(5);
  EXPECT_EQ(language_.LanguageItems("tformsetting", "CHKSTARTUP.CAPTION"), "Démarrer avec Windows");
  EXPECT_EQ(language_.LanguageItems("TFORMSETTING", "chkstartup.caption"), "Démarrer avec Windows");
  EXPECT_EQ(language_.LanguageItems("TButton", "chkStartup.Caption"), "");
  EXPECT_EQ(language_.LanguageItems("TFormSetting", "missing"), "");
}

// The ger file mixes padded keys and values, quotes, a comment, a key without '=', an empty value
// and a second '='. Every key TIniFile lists must read the same through LanguageItems.
TEST_F(MultiLanguageTest, TextsReadAsThePlatformReadsEachKeyOfTheFile) {
  ASSERT_TRUE(folder_.WriteLanguageFile("ger",
                                        "[TFormHome]\n  spaced key  =  spaced value  \n"
                                        "quoted=\"in quotes\"\nsingle='x'\nhalf=\"open\n"
                                        ";comment=not a key\nnovalue\nempty=\n"
                                        "eq=a=b\nLast=Überprüfung 完了\n[Empty]\n[TButton]\nbtnExit=Ende\n"));
  language_.SetLanguageItemIndex(1);
  // Every key the platform lists, with the value it reads for it.
  const TIniFile platform(folder_ / "Languages\\ger.ini");
  size_t keys = 0;
  for (const std::string& section : platform.ReadSections())
    for (const std::string& key : platform.ReadSection(section)) {
      ++keys;
      EXPECT_EQ(language_.LanguageItems(section, key), platform.ReadString(section, key, ""))
          << section << "/" << key;
    }
  // Requires at least 8 keys, so an enumeration that finds nothing cannot pass by default.
  EXPECT_GE(keys, 8u);
  EXPECT_EQ(language_.LanguageItems("TFormHome", "quoted"), "in quotes");
  EXPECT_EQ(language_.LanguageItems("TFormHome", "spaced key"), "spaced value");
  EXPECT_EQ(language_.LanguageItems("TFormHome", "Last"), "Überprüfung 完了");
  // A line starting with ';' is a comment, not a key.
  EXPECT_EQ(language_.LanguageItems("TFormHome", ";comment"), "");
}

// The den file is missing, so after fre was loaded the texts become empty rather than staying
// French.
TEST_F(MultiLanguageTest, MissingFileGivesEmptyTexts) {
  language_.SetLanguageItemIndex(5);
  language_.SetLanguageItemIndex(0);
  EXPECT_EQ(language_.LanguageIniFile(), folder_ / "Languages\\den.ini");
  EXPECT_EQ(language_.LanguageItems("TButton", "btnExit"), "");
}

// An empty binding is skipped, a duplicate binding is called once for each registration, and
// setting the same index twice notifies only once.
TEST_F(MultiLanguageTest, ListenersHearEachChangeOnceInOrder) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  language_.RegistryLangChangedNotify(OnChanged(a));
  language_.RegistryLangChangedNotify(TLangChangedNotify());  // empty: skipped
  language_.RegistryLangChangedNotify(OnChanged(b));
  language_.RegistryLangChangedNotify(OnOther(a));
  language_.RegistryLangChangedNotify(OnChanged(a));

  language_.SetLanguageItemIndex(5);
  language_.SetLanguageItemIndex(5);
  EXPECT_EQ(log, (std::vector<std::string>{"a:fre", "b:fre", "a:other", "a:fre"}));

  log.clear();
  // Removal drops only the first matching registration, and removing a binding that was never
  // registered changes nothing.
  language_.RemoveLangChangedNotify(OnChanged(a));  // the first of two
  Listener stranger{&log, "never registered"};
  language_.RemoveLangChangedNotify(OnChanged(stranger));
  language_.SetLanguageItemIndex(-1);
  EXPECT_EQ(log, (std::vector<std::string>{"b:eng", "a:other", "a:eng"}));
}

// The closer runs first and removes b during the notification, and b must then not be called.
TEST_F(MultiLanguageTest, ListenerRemovedDuringNotificationIsNotCalled) {
  std::vector<std::string> log;
  Listener b{&log, "b"};
  struct Closer {
    TPOMultiLanguage* Language;
    Listener* Victim;
    void Changed(TPOMultiLanguage&) { Language->RemoveLangChangedNotify(OnChanged(*Victim)); }
  } closer{&language_, &b};
  language_.RegistryLangChangedNotify(TLangChangedNotify::Bind<&Closer::Changed>(&closer));
  language_.RegistryLangChangedNotify(OnChanged(b));
  language_.SetLanguageItemIndex(5);
  EXPECT_TRUE(log.empty());
}

// The shipped eng.ini must start with the UTF-16 little-endian byte order mark FF FE and have an
// even byte count.
TEST(ShippedLanguageFile, EnglishIsUtf16WithByteOrderMark) {
  const std::string bytes = ReadTestFile(BuiltProgramFolder() + "Languages\\eng.ini");
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(bytes.size() % 2, 0u);
  // The next two characters, in UTF-16 little-endian, must be ';' and a space.
  EXPECT_EQ(bytes.substr(2, 4), std::string(";\0 \0", 4));
}

}  // namespace
