/*
 * Shows the About page through the page registry in a 726 x 552 area, after writing a
 * configuration with maker, web site and news links and an English language file. It then checks
 * the rows, their links and their captions after a language change.
 */
#include <gtest/gtest.h>

#include "AboutFrm.h"
#include "POLabel.h"
#include "POLinkLabel.h"
#include "PageClasses.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "TestAppFolder.h"
#include "WindowDriver.h"

namespace {

class AboutPageTest : public ::testing::Test, protected WindowTestBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.WriteAppConfig(
        "<AppName Text=\"Korvane\"/><CompanyName Text=\"Velmora\"/>"
        "<website src=\"http://127.0.0.1:9/\"/><News Text=\"http://127.0.0.1:9/news/\"/>"));
    ASSERT_TRUE(folder_.WriteLanguageFile(
        "eng", "[TFormAbout]\nTitle=About %s\nMaker=Made by\nWebSite=Web site\nNews=News\nSupport=Support\n"));
    CreateProcessObjects();
    area_ = host_->Make<TWindow>();
    area_->SetBounds(0, 0, 726, 552);
  }
  void TearDown() override {
    // The host and the pages in it go first, then the process objects.
    host_.reset();
    FreeProcessObjects();
  }
  TFormAbout* Page() { return dynamic_cast<TFormAbout*>(TFormBase::CurrentPage()); }

  TestAppFolder folder_;
  TWindow* area_ = nullptr;
};

TEST_F(AboutPageTest, RegisteredForItsKindAndShowsTheConfiguration) {
  BaseFunctionList().Execute(mftAbout, *area_);
  TFormAbout* page = Page();
  ASSERT_NE(page, nullptr);
  const auto& rows = page->Rows();
  ASSERT_EQ(rows.size(), 6u);
  // Maker, web site and news come from the configuration; support and help
  // have no link there and take no room.
  EXPECT_EQ(rows[1].Value->Caption(), "Velmora");
  // The caption is the language text "Made by" with a colon appended.
  EXPECT_EQ(rows[1].Caption->Caption(), "Made by:");
  EXPECT_EQ(rows[2].Link->Caption(), "http://127.0.0.1:9/");
  EXPECT_TRUE(rows[2].Link->Visible());
  EXPECT_FALSE(rows[3].Link->Visible());
  EXPECT_FALSE(rows[4].Link->Visible());
  EXPECT_EQ(rows[5].Target, "http://127.0.0.1:9/news/");
  // Shown rows follow each other without gaps.
  EXPECT_LT(rows[1].Caption->Top(), rows[2].Caption->Top());
  // Rows 3 and 4 are hidden and take no room, so row 5 sits exactly one row step below row 2.
  EXPECT_EQ(rows[5].Caption->Top() - rows[2].Caption->Top(), rows[2].Caption->Top() - rows[1].Caption->Top());
}

TEST_F(AboutPageTest, FollowsALanguageChange) {
  ASSERT_TRUE(folder_.WriteLanguageFile("ger", "[TFormAbout]\nMaker=Hersteller\n"));
  BaseFunctionList().Execute(mftAbout, *area_);
  // Index 1 selects the ger file written above; the empty caption of row 2 also gets no colon.
  MultiLanguage().SetLanguageItemIndex(1);  // ger
  EXPECT_EQ(Page()->Rows()[1].Caption->Caption(), "Hersteller:");
  EXPECT_EQ(Page()->Rows()[2].Caption->Caption(), "");  // a key the file lacks
}

}  // namespace
