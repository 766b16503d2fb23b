/*
 * Drives the real main window through menu clicks, CurrentClick calls and window messages. The
 * tests check which pages fill the page area, the order in which probe pages are created and
 * freed, and how the menu column lays out, opens and enables its items. A test uses the fixture's
 * menu unless it writes its own before OpenWindow. Posted messages act only once ProcessMessages
 * runs, while SendMessageW is handled before it returns.
 */
#include <gtest/gtest.h>

#include "LeftColumnBoxes.h"
#include "MainToolbar.h"
#include "POLinkLabel.h"
#include "MainWindowFixture.h"
#include "MessagePump.h"
#include "ProcessObjects.h"
#include "ShellMessages.h"
#include "StringConv.h"
#include "WindowDriver.h"

namespace {

using Navigation = MainWindowFixture;

// Turns string literals into a vector for comparison with g_probes.events.
std::vector<std::string> Events(std::initializer_list<const char*> events) {
  return {events.begin(), events.end()};
}

TEST_F(Navigation, MenuClicksSwitchPagesAndTheSameChoiceMakesAFreshOne) {
  OpenWindow();
  // A freshly opened window shows no page until an item is chosen.
  EXPECT_TRUE(Pages().empty());

  Click(Item(mftRestore));
  auto* first = OnlyPage<TRestoreProbe>();
  ASSERT_NE(first, nullptr);
  // The serial is kept instead of the pointer, because a new page may reuse the freed page's
  // address and pointers could then not tell them apart.
  const int firstSerial = first->Serial;
  EXPECT_EQ(TFormBase::CurrentPage(), first);
  EXPECT_EQ(first->Width(), Form().PageHost().ClientWidth());
  EXPECT_EQ(Menu().SelectedMenu(), &Item(mftRestore));

  // Choosing the current item again frees its page and makes a new one rather than keeping the old
  // one.
  Click(Item(mftRestore));
  auto* again = OnlyPage<TRestoreProbe>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->Serial, firstSerial);

  Click(Item(mftNews));
  EXPECT_NE(OnlyPage<TNewsProbe>(), nullptr);
  // Each switch frees the old page before it creates the new one.
  EXPECT_EQ(g_probes.events, Events({"create TRestoreProbe", "free TRestoreProbe", "create TRestoreProbe",
                                     "free TRestoreProbe", "create TNewsProbe"}));
  // The column must be enabled both by its own flag and in Windows.
  EXPECT_TRUE(Form().MenuColumn().Enabled());
  EXPECT_TRUE(IsWindowEnabled(Form().MenuColumn().Handle()));
}

TEST_F(Navigation, KindsWithoutAPageLeaveTheAreaEmptyAndTheMenuEnabled) {
  OpenWindow();
  Click(Item(mftNews));  // opens its sub-items
  for (TMenuFuncType kind : {mftDllAnswers, mftDownloader}) {
    // Restore comes first so that each kind switches away from an existing page, and the empty
    // area then shows that the old page was removed.
    Click(Item(mftRestore));
    ASSERT_EQ(Pages().size(), 1u);
    // Clicking Restore closes News's sub-items, so News is clicked again to show them.
    Click(Item(mftNews));
    Click(Item(kind));
    EXPECT_TRUE(Pages().empty()) << static_cast<int>(kind);
    EXPECT_EQ(TFormBase::CurrentPage(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(Form().MenuColumn().Handle()));
    EXPECT_TRUE(IsWindowEnabled(Form().ToolBar().Handle()));
  }
  // A type that names no kind opens nothing either.
  Click(Item(mftRestore));
  // The item typed "mftNothing" maps to kNoMenuFuncType but keeps its type text.
  Click(Item(kNoMenuFuncType));
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(Item(kNoMenuFuncType).FuncTypeString(), "mftNothing");
}

TEST_F(Navigation, HiddenItemsTakeNoPlaceAndSubItemsSlideTheRestDown) {
  OpenWindow();
  // Restore, News + 3 sub-items, summary, unknown; History and its sub-item are left out.
  EXPECT_EQ(Menu().MenuCount(), 5);
  ASSERT_EQ(Menu().Count(), 7);
  const TSE_MenuItem& summary = Item(mftManage);
  const TSE_MenuItem& last = Item(kNoMenuFuncType);
  // Top items sit 32 px apart starting at 1: 1, 33, 65, 97. The collapsed sub-items take no row.
  EXPECT_EQ(Item(mftRestore).Top(), 1);
  EXPECT_EQ(Item(mftNews).Top(), 33);
  EXPECT_EQ(summary.Top(), 65);
  EXPECT_EQ(last.Top(), 97);
  EXPECT_EQ(Item(mftRestore).Left(), 2);
  EXPECT_EQ(Item(mftRestore).Width(), 244);
  EXPECT_EQ(Item(mftSolution).ParentIndex(), Item(mftNews).ItemIndex());
  EXPECT_EQ(Item(mftDownloader).ItemIndex(), 3);
  EXPECT_FALSE(Item(mftSolution).Visible());
  // The last row ends at 97 + 32 = 129, inside the height of 130. Opening the sub-items adds 32
  // per row.
  EXPECT_EQ(Menu().Height(), 130);

  Click(Item(mftNews));
  // Opening News inserts its three sub-items, which pushes later items down by 3 x 32 = 96: the
  // summary moves from 65 to 161.
  EXPECT_EQ(summary.Top(), 65 + 3 * 32);
  EXPECT_EQ(last.Top(), 97 + 3 * 32);
  for (TMenuFuncType sub : {mftSolution, mftDllAnswers, mftDownloader}) EXPECT_TRUE(Item(sub).Visible());
  // The sub-items take the rows from 65 on, so Downloader, the third, sits at 65 + 2 x 32 = 129.
  EXPECT_EQ(Item(mftSolution).Top(), 65);
  EXPECT_EQ(Item(mftDownloader).Top(), 129);
  EXPECT_EQ(Menu().Height(), 130 + 3 * 32);
  // An open top item draws its pressed picture as its normal one.
  EXPECT_EQ(Item(mftNews).ImageNormal(), Item(mftNews).ImageDown());

  // Choosing another top item closes News and restores the collapsed layout.
  Click(Item(mftRestore));
  EXPECT_EQ(summary.Top(), 65);
  EXPECT_FALSE(Item(mftSolution).Visible());
  EXPECT_NE(Item(mftNews).ImageNormal(), Item(mftNews).ImageDown());
  EXPECT_EQ(Menu().Height(), 130);
}

TEST_F(Navigation, CurrentClickOfASubItemOpensBothPagesInTurn) {
  OpenWindow();
  // CurrentClick on a sub-item opens the parent's page first, then the sub-item's, as the event
  // list shows.
  Menu().CurrentClick(mftSolution);
  EXPECT_EQ(g_probes.events, Events({"create TNewsProbe", "free TNewsProbe", "create TSolutionProbe"}));
  EXPECT_NE(OnlyPage<TSolutionProbe>(), nullptr);
  EXPECT_EQ(Menu().SelectedMenu(), &Item(mftSolution));
  EXPECT_TRUE(Item(mftSolution).Visible());
  // The parent stays open, so the summary item is still pushed down by 96.
  EXPECT_EQ(Item(mftManage).Top(), 65 + 3 * 32);
  // The sub-item shows selected; its top item stays open.
  EXPECT_EQ(Item(mftSolution).ImageNormal(), Item(mftSolution).ImageDown());
  EXPECT_NE(Item(mftDllAnswers).ImageNormal(), Item(mftDllAnswers).ImageDown());
}

TEST_F(Navigation, TwoItemsOfOneKindAlwaysSelectTheFirst) {
  // Type names match without regard to case, so both items are Restore, and selection takes index
  // 0.
  WriteMenu(R"(<menu><items res="MENU" type="mftRestore"/><items res="MENU_SCAN" type="MFTRESTORE"/></menu>)");
  OpenWindow();
  ASSERT_EQ(Menu().Count(), 2);
  EXPECT_EQ(Menu().Items(1).MenuType(), mftRestore);  // case ignored
  Menu().CurrentClick(mftRestore);
  EXPECT_EQ(Menu().SelectedMenu(), &Menu().Items(0));
}

TEST_F(Navigation, ShowOpensTheHomeItemOnce) {
  WriteMenu(R"(<menu><items res="MENU_SCAN" type="mftRestore"/><items res="MENU" type="mftHome"/></menu>)");
  OpenWindow();
  // The home item is selected on opening even though it comes second.
  EXPECT_EQ(Menu().SelectedMenu(), &Menu().Items(1));
  Click(Menu().Items(0));
  // Hiding and showing the window again must not reselect home; the Restore choice made after
  // opening stays.
  Form().OnShowMainForm(false);
  Form().OnShowMainForm(true);
  EXPECT_EQ(Menu().SelectedMenu(), &Menu().Items(0));
  EXPECT_NE(OnlyPage<TRestoreProbe>(), nullptr);
}

TEST_F(Navigation, AMissingMenuFileGivesAnEmptyMenu) {
  // Without Menu.xml the menu is empty, and a page request finds no item and opens nothing.
  ASSERT_TRUE(DeleteFileW(Widen(folder_ / "Config\\Menu.xml").c_str()));
  OpenWindow();
  EXPECT_EQ(Menu().Count(), 0);
  EXPECT_EQ(Menu().Height(), 0);
  PostMessageW(Form().Handle(), WM_GOTO_PAGE, mftRestore, 0);
  ProcessMessages();
  EXPECT_TRUE(Pages().empty());
}

TEST_F(Navigation, PageMessagesSelectKindsAndReportBadOnes) {
  OpenWindow();
  PostMessageW(Form().Handle(), WM_GOTO_PAGE, mftSolution, 0);
  // A non-zero LParam makes the window ignore this request, so the Solution request before it
  // stands.
  PostMessageW(Form().Handle(), WM_GOTO_PAGE, mftRestore, 1);  // LParam not 0: ignored
  ProcessMessages();
  EXPECT_NE(OnlyPage<TSolutionProbe>(), nullptr);

  // The window rejects 0 and 19. Each raises an error prompt naming the form, and the text for 19
  // names the number; the window and the current page stay.
  for (WPARAM kind : {0u, 19u}) {
    PostMessageW(Form().Handle(), WM_GOTO_PAGE, kind, 0);
    ProcessMessages();
  }
  ASSERT_EQ(prompts_.Asked().size(), 2u);
  for (const PromptRequest& asked : prompts_.Asked()) {
    EXPECT_NE(asked.text.find("POKorvaneMainFrm"), std::string::npos) << asked.text;
    EXPECT_TRUE(asked.flags & MB_ICONERROR);
  }
  EXPECT_NE(prompts_.Asked()[1].text.find("19"), std::string::npos);
  EXPECT_TRUE(IsWindow(Form().Handle()));
  EXPECT_NE(OnlyPage<TSolutionProbe>(), nullptr);

  // The manager command selects home (none here) or the submission page (none here).
  SendMessageW(Form().Handle(), WM_MANAGER_COMMAND, 2, 0);
  SendMessageW(Form().Handle(), WM_MANAGER_COMMAND, 0, 1);
  EXPECT_NE(OnlyPage<TSolutionProbe>(), nullptr);
}

TEST_F(Navigation, MenuStateMessagesHideAndDisableTheColumn) {
  OpenWindow();
  const int hostWidth = Form().PageHost().Width();
  // EnableMainMenu is static, yet it reaches the open window's menu column and toolbar.
  TFormBase::EnableMainMenu(false);
  EXPECT_FALSE(IsWindowEnabled(Form().MenuColumn().Handle()));
  EXPECT_FALSE(IsWindowEnabled(Form().ToolBar().Handle()));
  TFormBase::EnableMainMenu(true);
  EXPECT_TRUE(IsWindowEnabled(Form().MenuColumn().Handle()));
  EXPECT_TRUE(IsWindowEnabled(Form().ToolBar().Handle()));

  // LParam 0 hides the column, and the page host grows by kMenuWidth into its place; LParam 1
  // undoes both.
  SendMessageW(Form().Handle(), WM_MAINMENU_STATE, 0, 0);
  EXPECT_FALSE(Form().MenuColumn().Visible());
  EXPECT_EQ(Form().PageHost().Width(), hostWidth + TPOSearchDllMainFrm::kMenuWidth);
  SendMessageW(Form().Handle(), WM_MAINMENU_STATE, 0, 1);
  EXPECT_TRUE(Form().MenuColumn().Visible());
  EXPECT_EQ(Form().PageHost().Width(), hostWidth);
}

TEST_F(Navigation, TheLinkRunsTheHomeCommandOnlyOnTheHomePage) {
  OpenWindow();
  Click(Item(mftRestore));
  // The link acts only on the home page, so here it neither switches the page nor asks anything.
  Click(Form().LinkBox().LinkLabel());  // not the home page: nothing
  EXPECT_NE(OnlyPage<TRestoreProbe>(), nullptr);
  EXPECT_TRUE(prompts_.Asked().empty());
}

}  // namespace
