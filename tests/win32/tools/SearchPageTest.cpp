// The DLL search page under Wine. Wine here has no browser engine (its Gecko
// add-on is switched off), so the page must find that out within its
// bounded wait and offer the plain search panel, whose search opens the
// site's result page in the default browser.
#include <gtest/gtest.h>

#include "LaunchRecorder.h"
#include "MessagePump.h"
#include "PageArea.h"
#include "PNGButton.h"
#include "POEdit.h"
#include "POPaintBox.h"
#include "PoMultiLanguage.h"
#include "PromptRecorder.h"
#include "SearchFrm.h"
#include "TestServer.h"
#include "WebBrowser.h"
#include "WindowDriver.h"

namespace {

class SearchPageTest : public PageAreaTest {
 protected:
  void SetUp() override {
    MakeArea("<AppName Text=\"Korvane\"/><DllInfoSite Link=\"" + server_.BaseUrl() + "/\"/>",
             "[TButton]\nbtnBack=Back\nbtnForward=Forward\nbtnSearchHome=Home\n"
             "[TFormSearch]\nlblNoBrowser.Caption=No browser\nbtnFind.Caption=Search\n");
  }
  TFormSearch& OpenPage() { return PageAreaTest::OpenPage<TFormSearch>(mftSearch); }
  // Processes messages until the page has decided what to show (at most a minute).
  static TSearchView Settled(TFormSearch& page) {
    const DWORD deadline = GetTickCount() + 60000;
    while (page.View() == svLoading && GetTickCount() < deadline) {
      ProcessMessages();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return page.View();
  }

  TestServer server_;
};

TEST_F(SearchPageTest, TheSearchHomeIsTheSitesFindPage) {
  EXPECT_EQ(TFormSearch::SearchHomeUrl(), server_.BaseUrl() + "/find/");
}

TEST_F(SearchPageTest, WithoutABrowserEngineThePanelSearchesInTheDefaultBrowser) {
  PromptRecorder prompts;
  LaunchRecorder launches;
  TFormSearch& page = OpenPage();
  page.SetBrowserTimeout(3000);
  ASSERT_EQ(Settled(page), svFallback);
  EXPECT_TRUE(page.FallbackPanel().Visible());
  EXPECT_FALSE(page.Browser().Visible());
  EXPECT_FALSE(page.BackButton().Visible());

  page.FindEdit().SetText("  Grüße 2.dll ");
  ClickAt(page.FindButton(), 5, 5);
  page.FindEdit().SetText("a&b");
  PressKey(page.FindEdit().Field(), VK_RETURN);
  ASSERT_EQ(launches.Started().size(), 2u);
  EXPECT_EQ(launches.Started()[0].Kind, TLaunchKind::lkShellExecute);
  EXPECT_EQ(launches.Started()[0].Program, server_.BaseUrl() + "/find/?q=Gr%C3%BC%C3%9Fe%202.dll");
  EXPECT_EQ(launches.Started()[1].Program, server_.BaseUrl() + "/find/?q=a%26b");

  // A language change keeps the panel: there is no browser to return home.
  MultiLanguage().SetLanguageItemIndex(1);
  EXPECT_EQ(page.View(), svFallback);
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(SearchPageTest, ButtonsSitAtTheBottomRightAndIgnoreBrowserErrors) {
  PromptRecorder prompts;
  TFormSearch& page = OpenPage();
  const TPNGButton& back = page.BackButton();
  const TPNGButton& forward = page.ForwardButton();
  const TPNGButton& home = page.HomeButton();
  EXPECT_EQ(back.Caption(), "Back");
  EXPECT_EQ(back.Left() + back.Width(), 742 - 4);
  EXPECT_EQ(back.Top() + back.Height(), 573 - 4);
  EXPECT_EQ(forward.Left(), back.Left() - back.Width() - 8);
  EXPECT_EQ(home.Left(), forward.Left() - forward.Width() - 8);
  EXPECT_EQ(home.Top(), back.Top());
  const RECT browser = page.Browser().BoundsRect();
  EXPECT_EQ(browser.left, 4);
  EXPECT_EQ(browser.top, 4);
  EXPECT_EQ(browser.right - browser.left, 742 - 8);
  EXPECT_EQ(browser.bottom - browser.top, 573 - 60);

  // No earlier or later page: nothing happens and nothing is asked.
  page.btnBackClick();
  page.btnForwardClick();
  page.btnHomeClick();
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(SearchPageTest, TheBrowserControlIsMadeAndAskedForTheSearchHome) {
  // As far as Wine goes: it makes the control, which takes the address and
  // then, without an engine to show it, never finishes the page.
  TFormSearch& page = OpenPage();
  TWebBrowser& browser = page.Browser();
  ASSERT_TRUE(browser.Created());
  EXPECT_EQ(browser.LocationURL(), server_.BaseUrl() + "/find/");
  EXPECT_TRUE(browser.Visible());
  EXPECT_EQ(page.View(), svLoading);
  EXPECT_TRUE(page.BackButton().Visible());
  EXPECT_FALSE(page.FallbackPanel().Visible());
  page.SetBrowserTimeout(1000);
  EXPECT_EQ(Settled(page), svFallback);
  EXPECT_FALSE(browser.DocumentCompleted());
}

}  // namespace
