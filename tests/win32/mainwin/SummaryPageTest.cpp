/*
 * Opens the summary page of the real main window and checks what it shows after a clean and a
 * failed last scan, and which requests its buttons send to the main window. The buttons post
 * messages instead of switching pages themselves. The tests therefore either take the posted
 * message from the queue with TakePosted, or run ProcessMessages so the main window acts on it.
 */
#include <gtest/gtest.h>

#include "Config.h"
#include "MainWindowFixture.h"
#include "MessagePump.h"
#include "ManagerFrm.h"
#include "POLabel.h"
#include "ProcessObjects.h"
#include "ShellMessages.h"
#include "SubmitFrm.h"
#include "WindowDriver.h"

namespace {

using SummaryPage = MainWindowFixture;

// Takes a message of that kind posted to the main window, if there is one.
bool TakePosted(HWND window, UINT message, MSG& msg) {
  // PM_REMOVE takes the message off the queue, so a later ProcessMessages will not handle it. The
  // filter admits only this one message number for this window.
  return PeekMessageW(&msg, window, message, message, PM_REMOVE) != FALSE;
}

TEST_F(SummaryPage, ShowsTheMachineAndAHealthyResult) {
  OpenWindow();
  Click(Item(mftManage));
  auto* page = OnlyPage<TFormManager>();
  ASSERT_NE(page, nullptr);
  // The title comes from the test's English file.
  EXPECT_EQ(page->ManagerInfo().Title, "System summary");
  EXPECT_TRUE(page->ResultPanel().Visible());
  EXPECT_FALSE(page->StartPanel().Visible());
  // A last scan with no errors shows 0 in 0x008000 and offers only the submit button.
  EXPECT_EQ(page->ErrorNumLabel().Caption(), "0");
  EXPECT_EQ(page->ErrorNumLabel().Font().Color, 0x008000u);
  EXPECT_TRUE(page->SubmitButton().Visible());
  EXPECT_FALSE(page->FixAllButton().Visible());
  EXPECT_FALSE(page->DetailsButton().Visible());

  // Submit asks the main window for the submission page, after this click has returned.
  Click(page->SubmitButton());
  MSG msg;
  ASSERT_TRUE(TakePosted(Form().Handle(), WM_MANAGER_COMMAND, msg));
  // LParam 1 asks for the submission page.
  EXPECT_EQ(msg.lParam, 1);
}

TEST_F(SummaryPage, SubmitOpensTheSubmissionPage) {
  WriteMenu(R"(<menu><items res="MENU_MANAGE" type="mftManage"/><items res="MENU_SUBMIT" type="mftSubmit"/></menu>)");
  OpenWindow();
  Click(Item(mftManage));
  auto* page = OnlyPage<TFormManager>();
  ASSERT_NE(page, nullptr);
  Click(page->SubmitButton());
  // Running the queue lets the main window handle the posted request and switch pages.
  ProcessMessages();
  EXPECT_NE(OnlyPage<TFormSubmit>(), nullptr);
  EXPECT_EQ(Menu().SelectedMenu(), &Item(mftSubmit));
}

TEST_F(SummaryPage, FoundErrorsOfferTheRepairOnTheScannerPage) {
  // The count of 4 is stored before the window opens, so the page reads it when created.
  IniOptions().SetconfigLastScanErrorCount(4);
  OpenWindow();
  Menu().CurrentClick(mftManage);
  auto* page = OnlyPage<TFormManager>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ErrorNumLabel().Caption(), "4");
  EXPECT_EQ(page->ErrorNumLabel().Font().Color, 0xFF0000u);
  EXPECT_FALSE(page->SubmitButton().Visible());
  ASSERT_TRUE(page->FixAllButton().Visible());
  // Details sits to the left of Fix all, with a 10 px gap between them.
  EXPECT_EQ(page->DetailsButton().Left() + page->DetailsButton().Width() + 10, page->FixAllButton().Left());

  // Each button must set its own option flag and post a request for the manual-fix page.
  struct Case {
    TPNGButton& button;
    bool (TIniOptions::*flag)() const;
  } cases[] = {{page->FixAllButton(), &TIniOptions::configFixDll},
               {page->DetailsButton(), &TIniOptions::configShowDetailDLL},
               {page->StartScanButton(), &TIniOptions::configAutoScan}};
  for (const Case& c : cases) {
    // Each flag starts false, so the change can only come from the button.
    EXPECT_FALSE((IniOptions().*c.flag)());
    c.button.PerformClick();
    EXPECT_TRUE((IniOptions().*c.flag)());
    MSG msg;
    ASSERT_TRUE(TakePosted(Form().Handle(), WM_GOTO_PAGE, msg));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(mftManualFix));
  }
}

}  // namespace
