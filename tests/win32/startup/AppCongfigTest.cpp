/*
 * Tests how TAppCongfig reads Config\Menu.xml from a temporary application folder. GDI+ is started
 * once for the suite so the image elements can be decoded. Each test writes the file, then builds
 * TAppCongfig against a shared TPOMultiLanguage, whose selected index decides which <lang> entry
 * the per-language getters read. LoadError wraps construction so failure cases can check that the
 * EConfigError message names the file.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "Config.h"
#include "PoMultiLanguage.h"
#include "TestAppFolder.h"

namespace {

// A 2 x 3 pixel PNG.
const std::string kPng(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
    "\x03\x08\x06\x00\x00\x00\xB9\xEA\xDE\x81\x00\x00\x00\x14\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF"
    "\xC0\xF0\x1F\x84\x41\x08\x02\xA1\x02\xFF\x01\x9B\x7F\x0B\xF5\x55\x94\x2C\x21\x00\x00\x00\x00"
    "\x49\x45\x4E\x44\xAE\x42\x60\x82",
    77);

std::string Language(const char* code, int index, const char* linkTag) {
  const std::string tag = linkTag;
  return std::string("<lang name=\"") + code + "\" index=\"" + std::to_string(index) + "\">" +
         "<spupport text=\"Support " + tag + "\" link=\"http://s/" + tag + "\"/>" +
         "<help link=\"http://h/" + tag + "\"/><HowItWork Text=\"http://w/" + tag + "\"/>" +
         "<HowToRegGameDll Text=\"http://g/" + tag + "\"/><G1 Text=\"http://1/" + tag + "\"/></lang>";
}

class AppCongfigTest : public ::testing::Test {
 protected:
  // GDI+ must be running before TAppCongfig decodes the logo image. The token is kept in token_ so
  // TearDownTestSuite can shut it down.
  static void SetUpTestSuite() {
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token_, &input, nullptr);
  }
  static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(token_); }

  // The error reading the configuration gives, or "" when it reads.
  std::string LoadError() {
    // The configuration is built and discarded at once. Only EConfigError is caught, so any other
    // exception fails the test.
    try {
      TAppCongfig config(language_);
      return "";
    } catch (const EConfigError& e) {
      return e.what();
    }
  }

  // Static because the suite set-up and tear-down that use it are static.
  static ULONG_PTR token_;
  // Temporary application folder; tests write its Config and Languages files through it and build
  // expected paths with operator/.
  TestAppFolder folder_;
  TPOMultiLanguage language_;
};
ULONG_PTR AppCongfigTest::token_ = 0;

// Element and attribute names appear in mixed case (APPLICATION, SRC, VERSIONURL), and both the
// root and a sibling <menu> are arbitrary. The reader must therefore match names regardless of
// case and find Application under any root.
TEST_F(AppCongfigTest, ReadsEveryElementWhateverTheCaseOfItsNames) {
  ASSERT_TRUE(WriteTestFile(folder_ / "Config\\logo.png", kPng));
  ASSERT_TRUE(WriteTestFile(folder_ / "Config\\broken.png", "not a picture"));
  ASSERT_TRUE(WriteTestFile(folder_ / "Config\\Menu.xml", R"(<?xml version="1.0"?>
<anything>
  <menu><item/></menu>
  <APPLICATION>
    <Logo SRC="logo.png"/><About src="missing.png"/><splash src="broken.png"/>
    <WebSite src="http://site"/><BBS link="http://bbs"/>
    <submiturl LINK="http://submit"/><SubmitWsdl Link="http://submit?wsdl"/>
    <appname text="Korvane Pro"/><Download Link="http://download"/>
    <updateurl Text="http://update"/><VERSIONURL TEXT="http://version"/>
    <companyname text="Velmora"/><news text="http://news"/>
    <fileserver link="http://files"/><LibraryServer Link="http://library"/>
    <DllInfoSite Link="http://dllinfo"/>
  </APPLICATION>
</anything>)"));
  TAppCongfig config(language_);
  ASSERT_NE(config.Logo(), nullptr);
  // The logo is decoded from kPng, so its size must be the PNG's 2 x 3.
  EXPECT_EQ(config.Logo()->GetWidth(), 2u);
  EXPECT_EQ(config.Logo()->GetHeight(), 3u);
  // About names a file that does not exist and splash names bytes that are not a picture; both
  // give null rather than an error.
  EXPECT_EQ(config.AboutImage(), nullptr);
  EXPECT_EQ(config.SplashImage(), nullptr);
  EXPECT_EQ(config.WebSite(), "http://site");
  EXPECT_EQ(config.bbsLink(), "http://bbs");
  EXPECT_EQ(config.SubmitURL(), "http://submit");
  EXPECT_EQ(config.SubmitWSDl(), "http://submit?wsdl");
  EXPECT_EQ(config.AppName(), "Korvane Pro");
  EXPECT_EQ(config.DownLoadLink(), "http://download");
  EXPECT_EQ(config.UpdateUrl(), "http://update");
  EXPECT_EQ(config.VersionUrl(), "http://version");
  EXPECT_EQ(config.CompanyName(), "Velmora");
  EXPECT_EQ(config.NewsLink(), "http://news");
  // The test expects FileServer to come back with a slash appended, while the other links come
  // back exactly as written.
  EXPECT_EQ(config.FileServer(), "http://files/");
  EXPECT_EQ(config.LibraryServer(), "http://library");
  EXPECT_EQ(config.DllInfoSite(), "http://dllinfo");
  // With no Languages element the entry list is empty, and per-language getters such as HelpLink
  // give "".
  EXPECT_TRUE(config.LangConfigList().empty());
  EXPECT_EQ(config.HelpLink(), "");
}

// "fre" and "fre2" both carry index 5. The case table shows that the first entry with the current
// index wins. An index no entry carries selects entry 3, the fourth in file order, which here
// happens to be "eng".
TEST_F(AppCongfigTest, PerLanguageLinksFollowTheCurrentLanguage) {
  ASSERT_TRUE(folder_.WriteAppConfig("<AppName Text=\"K\"/><Languages>" + Language("den", 0, "a") +
                                     Language("fre", 5, "b") + Language("jpn", 7, "c") +
                                     Language("eng", 3, "d") + Language("fre2", 5, "e") +
                                     "</Languages>"));
  TAppCongfig config(language_);
  // Entries are kept in file order, so entry 2 is the third <lang>, "jpn".
  ASSERT_EQ(config.LangConfigList().size(), 5u);
  EXPECT_EQ(config.LangConfigList()[2].LanguageCode, "jpn");
  EXPECT_EQ(config.LangConfigList()[2].LanguageIndex, 7);

  struct Case {
    int Index;
    int Entry;
    const char* Tag;
  } cases[] = {{5, 1, "b"}, {7, 2, "c"}, {0, 0, "a"}, {-1, 3, "d"}, {12, 3, "d"}};
  for (const Case& c : cases) {
    // The config was built before this call, yet the selected entry changes, so the entry is
    // worked out from language_ on each call rather than fixed at construction.
    language_.SetLanguageItemIndex(c.Index);
    EXPECT_EQ(config.CurrentLanguageEntry(), c.Entry) << c.Index;
    const std::string tag = c.Tag;
    EXPECT_EQ(config.supporttext(), "Support " + tag);
    EXPECT_EQ(config.supportlink(), "http://s/" + tag);
    EXPECT_EQ(config.HelpLink(), "http://h/" + tag);
    EXPECT_EQ(config.HowItWork(), "http://w/" + tag);
    EXPECT_EQ(config.HowToRegGameDll(), "http://g/" + tag);
    EXPECT_EQ(config.G1Link(), "http://1/" + tag);
  }
}

// The third child, <empty index="9"/>, has a different element name and no link children, yet it
// still counts as an entry with an empty supportlink.
TEST_F(AppCongfigTest, UnmatchedLanguageWithFewerThanFourEntriesHasNoLinks) {
  ASSERT_TRUE(folder_.WriteAppConfig("<AppName Text=\"K\"/><Languages>" + Language("den", 0, "a") +
                                     Language("fre", 5, "b") + "<empty index=\"9\"/></Languages>"));
  TAppCongfig config(language_);
  ASSERT_EQ(config.LangConfigList().size(), 3u);
  EXPECT_EQ(config.LangConfigList()[2].supportlink, "");
  language_.SetLanguageItemIndex(3);
  // Index 3 matches no entry, so entry 3 is chosen even though only entries 0 to 2 exist. The
  // per-language getters then give "" instead of failing, while AppName still reads.
  EXPECT_EQ(config.CurrentLanguageEntry(), 3);
  EXPECT_EQ(config.supportlink(), "");
  EXPECT_EQ(config.HelpLink(), "");
  EXPECT_EQ(config.AppName(), "K");
}

TEST_F(AppCongfigTest, BadFileEndsWithAnErrorNamingIt) {
  const std::string file = folder_ / "Config\\Menu.xml";
  // Even a missing file must raise EConfigError, and its message must contain the full path.
  EXPECT_NE(LoadError().find(file), std::string::npos) << "missing file";

  // Empty text, unclosed elements, non-XML and mismatched tags must each fail with the path in the
  // message.
  for (const char* text : {"", "<Korvane><Application>", "not xml at all", "<a></b>"}) {
    ASSERT_TRUE(WriteTestFile(file, text));
    EXPECT_NE(LoadError().find(file), std::string::npos) << text;
  }
  // Index texts that are not a whole number, or too large for it, are rejected.
  for (const char* index : {"x", "", "1.5", "99999999999"}) {
    ASSERT_TRUE(folder_.WriteAppConfig(std::string("<Languages><l name=\"eng\" index=\"") + index +
                                       "\"/></Languages>"));
    const std::string error = LoadError();
    EXPECT_NE(error.find(file), std::string::npos) << index;
    // The message must also quote the offending value, e.g. "1.5" in double quotes.
    EXPECT_NE(error.find(std::string("\"") + index + "\""), std::string::npos) << error;
  }
  // A well-formed file with no Application element is not an error.
  ASSERT_TRUE(WriteTestFile(file, "<Korvane><menu/></Korvane>"));
  EXPECT_EQ(LoadError(), "") << "a file without an Application element reads as empty";
}

}  // namespace
