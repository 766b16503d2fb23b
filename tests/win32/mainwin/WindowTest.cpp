/*
 * Drives the main window through MainWindowFixture. Each test seeds settings through IniOptions
 * where the window reads them at creation, calls OpenWindow, then acts on the form with clicks,
 * mouse moves, menu items and window messages. It then checks layout, captions, tray state and the
 * settings file. ended_ counts how often the program's end was reached, Form().Tag() decides
 * whether a WM_CLOSE ends the program, and g_probes.stopped records the order in which pages and
 * the program end stop.
 */
#include <gtest/gtest.h>

#include "Config.h"
#include "DateTimeUtil.h"
#include "IniFile.h"
#include "LeftColumnBoxes.h"
#include "MainToolbar.h"
#include "MainWindowFixture.h"
#include "MessagePump.h"
#include "POLabel.h"
#include "POPopupMenu.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "StringConv.h"
#include "TrayIcon.h"
#include "UiThread.h"
#include "WindowDriver.h"

namespace {

using MainWindow = MainWindowFixture;

TEST_F(MainWindow, CreationBuildsTheFrameMenusAndMutex) {
  OpenWindow();
  // The client is 990 x 710. The side menu column is 248 wide and 710 - 96 - 41 = 573 high. The
  // page host takes the rest less a 16-pixel margin: 990 - 248 - 16 = 726 wide and 573 - 16 = 557
  // high.
  EXPECT_EQ(Form().ClientWidth(), 990);
  EXPECT_EQ(Form().ClientHeight(), 710);
  EXPECT_EQ(Form().Caption(), "Korvane");
  EXPECT_EQ(app_.MainForm(), Form().Handle());
  EXPECT_TRUE(Form().Visible());
  EXPECT_EQ(Form().MenuColumn().Width(), 248);
  EXPECT_EQ(Form().MenuColumn().Height(), 710 - 96 - 41);
  EXPECT_EQ(Form().PageHost().Width(), 990 - 248 - 16);
  EXPECT_EQ(Form().PageHost().Height(), 710 - 96 - 41 - 16);

  // The window holds the mutex (a program started by another test may hold one too).
  ASSERT_NE(Form().MutexHandle(), nullptr);
  // Opening the named mutex from outside shows the name exists system-wide; the handle opened here
  // is closed so only the window's own handle remains.
  HANDLE other = OpenMutexW(SYNCHRONIZE, FALSE, L"Korvane6.0");
  ASSERT_NE(other, nullptr);
  CloseHandle(other);

  // 18 radio items, the stored language checked.
  TPopupMenu& languages = Form().LanguageMenu();
  ASSERT_EQ(languages.Count(), 18);
  // Each item's Tag equals its position, so the tag alone selects the language; only index 3, the
  // stored English choice, is checked.
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(languages.Items(i).Tag, i);
    EXPECT_TRUE(languages.Items(i).RadioItem);
    EXPECT_EQ(languages.Items(i).Checked, i == 3);
  }
  EXPECT_EQ(languages.Items(3).Caption, "English");

  // The tray menu in its order; the Home link is empty here, so it opens nothing.
  TPOPopupMenu& tray = Form().TrayMenu();
  ASSERT_EQ(tray.Count(), 6);
  const char* names[] = {"mniStart", "mmiHome", "mmiSupport", "mmiNews", "mmiSplite", "mmiQuit"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tray.Items(i).Name, names[i]);
  EXPECT_TRUE(tray.Items(4).IsLine());
  EXPECT_TRUE(tray.Items(2).Image && tray.Items(3).Image && tray.Items(5).Image);
  // Clicking Home with an empty link must leave the tray icon hidden and the hint as it was.
  tray.ClickItem(1);
  EXPECT_FALSE(Form().TrayIcon().IconVisible());
  EXPECT_EQ(Form().TrayIcon().Hint(), "Korvane");

  // rfind starting at 0 can only match at position 0, so this is a prefix test for "Version ".
  EXPECT_EQ(Form().VersionLabel().Caption().rfind("Version ", 0), 0u);
}

TEST_F(MainWindow, ToolbarSitsAtTheRightOfTheTopBandAndFollowsThePointer) {
  OpenWindow();
  TMainToolbar& bar = Form().ToolBar();
  // The toolbar's right edge sits 8 pixels inside the 990-wide client, at 982, and its bottom is
  // at 91.
  EXPECT_EQ(bar.Left() + bar.Width(), 990 - 8);
  EXPECT_EQ(bar.Top() + bar.Height(), 91);
  const auto items = bar.ItemInfo();
  // Moving over item 1 marks it hot and pressing marks it down; leaving clears hot but keeps down
  // until the button is released.
  MouseMoveTo(bar, items[1].ItemRect.Left + 3, 5);
  EXPECT_TRUE(bar.ItemInfo()[1].Hot);
  MouseDownAt(bar, items[1].ItemRect.Left + 3, 5);
  EXPECT_TRUE(bar.ItemInfo()[1].Down);
  MouseLeave(bar);
  EXPECT_FALSE(bar.ItemInfo()[1].Hot);

  // About: the registry's page of that kind replaces the page shown.
  Click(Item(mftRestore));
  // Releasing over item 1 runs its action after the restore page was opened, so that page is gone
  // and the side menu column is enabled.
  MouseUpAt(bar, items[1].ItemRect.Left + 3, 5);
  EXPECT_FALSE(bar.ItemInfo()[1].Down);
  EXPECT_EQ(OnlyPage<TRestoreProbe>(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(Form().MenuColumn().Handle()));
}

TEST_F(MainWindow, LanguageChangeRecaptionsToolbarAndMenuButNotTheTray) {
  OpenWindow();
  const auto before = Form().ToolBar().ItemInfo();
  EXPECT_EQ(Item(mftRestore).Caption(), "Restore");
  EXPECT_EQ(Item(mftNews).Caption(), "News");

  Form().LanguageMenu().ClickItem(1);
  EXPECT_EQ(MultiLanguage().LanguageItemIndex(), 1);
  EXPECT_EQ(IniOptions().LanguageItemIndex(), 1);
  EXPECT_TRUE(Form().LanguageMenu().Items(1).Checked);
  EXPECT_FALSE(Form().LanguageMenu().Items(3).Checked);
  EXPECT_EQ(Item(mftRestore).Caption(), "Wiederherstellen");
  EXPECT_EQ(Item(mftNews).Caption(), "Neuigkeiten");
  EXPECT_EQ(Item(mftManage).Caption(), "");  // a key the file lacks
  const auto after = Form().ToolBar().ItemInfo();
  // The German captions are longer, so each of the first three items widens, yet the right edge
  // stays at 982 because the bar is re-anchored after re-captioning.
  for (int i = 0; i < 3; ++i) EXPECT_GT(after[i].ItemRect.Right - after[i].ItemRect.Left,
                                       before[i].ItemRect.Right - before[i].ItemRect.Left);
  EXPECT_EQ(Form().ToolBar().Left() + Form().ToolBar().Width(), 990 - 8);
  // The tray description text follows the language, while the tray menu item keeps its English
  // caption.
  EXPECT_EQ(Form().SoftwareDesInfo().Start, "Korvane öffnen");
  EXPECT_EQ(Form().TrayMenu().Find("mniStart")->Caption, "Open Korvane");
}

TEST_F(MainWindow, SummaryShowsUnScanUntilAFullHomeScanIsRecorded) {
  // A stored scan time alone is not shown: until SetHomeFullScan(true) the first row reads "Not
  // scanned yet", and afterwards the time appears in 12-hour form, 21:05 becoming 09:05:00 PM.
  IniOptions().SetconfigLastScanTime(EncodeDateTime(2013, 7, 4, 21, 5, 0, 0));
  IniOptions().SetconfigLastScanErrorCount(3);
  // Five files handled by the last repair, two of them put in place: the
  // box shows what was repaired.
  IniOptions().SetconfigLastFixErrorCount(5);
  IniOptions().SetLastRepairedCount(2);
  OpenWindow();
  auto rows = Form().SummaryBox().Rows();
  EXPECT_EQ(rows[0].Label, "Last scan:");
  EXPECT_EQ(rows[0].Value, "Not scanned yet");
  EXPECT_EQ(rows[1].Value, "3");
  // Row 2 shows the repaired count 2, not the fix error count 5.
  EXPECT_EQ(rows[2].Value, "2");
  IniOptions().SetHomeFullScan(true);
  rows = Form().SummaryBox().Rows();
  EXPECT_EQ(rows[0].Value, "07/04/2013 09:05:00 PM");
  EXPECT_TRUE(Form().SummaryBox().Visible());
}

TEST_F(MainWindow, CloseToHideHidesToTheTrayAndStartBringsItBack) {
  IniOptions().SetIsCloseToHide(true);
  OpenWindow();
  TTrayIcon& tray = Form().TrayIcon();
  EXPECT_FALSE(tray.IconVisible());

  // With CloseToHide set, the close button hides the window and shows the tray icon instead of
  // ending the program.
  Click(Form().CloseButton());
  EXPECT_FALSE(IsWindowVisible(Form().Handle()));
  EXPECT_TRUE(tray.IconVisible());
  EXPECT_EQ(ended_, 0);

  // The Start item's handler is called directly with the item itself as sender; it shows the
  // window, hides the icon and leaves Tag at 0.
  Form().TrayMenu().Find("mniStart")->OnClick(*Form().TrayMenu().Find("mniStart"));
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));
  EXPECT_FALSE(tray.IconVisible());
  EXPECT_EQ(Form().Tag(), 0);

  // From now on minimising goes to the tray too; a double click brings it back.
  SendMessageW(Form().Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(IsWindowVisible(Form().Handle()));
  EXPECT_TRUE(tray.IconVisible());
  tray.DblClick();
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));
  EXPECT_FALSE(IsIconic(Form().Handle()));

  // Only Quit ends the program; the settings are written first.
  Click(Form().CloseButton());
  EXPECT_EQ(ended_, 0);
  TMenuItem& quit = *Form().TrayMenu().Find("mmiQuit");
  // Quit sets Tag to 1 and ends the program once; reading CloseToHide back from Korvane.ini proves
  // the settings were written.
  quit.OnClick(quit);
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(Form().Tag(), 1);
  EXPECT_FALSE(IsWindowVisible(Form().Handle()));
  EXPECT_FALSE(tray.IconVisible());
  EXPECT_TRUE(TIniFile(folder_ / "Korvane.ini").ReadBool("config", "CloseToHide", false));
}

TEST_F(MainWindow, ClosingStopsThePageBeforeTheProgramEnds) {
  // The program's end kills the process: a page's running work (a transfer
  // writing beside a system file) must stop before.
  OpenWindow();
  Click(Item(mftRestore));
  ASSERT_NE(OnlyPage<TRestoreProbe>(), nullptr);
  g_probes.stopped.clear();
  // The program-end hook is replaced by a recorder so the order of stops can be compared: the
  // restore page must come before the end marker.
  Form().SetProgramEnd([] { g_probes.stopped.push_back("(program end)"); });
  Click(Form().CloseButton());
  EXPECT_EQ(g_probes.stopped, (std::vector<std::string>{"TRestoreProbe", "(program end)"}));
}

TEST_F(MainWindow, CloseEndsTheProgramOnlyFromAKnownOrigin) {
  OpenWindow();
  // With Tag 2, a WM_CLOSE neither ends the program nor hides the window.
  Form().SetTag(2);
  SendMessageW(Form().Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ended_, 0);
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));

  Form().SetTag(0);
  IniOptions().SetHomeScanTotalFiles(77);
  // GetTickCount differences are unsigned, so the bound also holds across a counter wrap; the
  // close must finish within 5 seconds and still save HomeScanFiles.
  const DWORD start = GetTickCount();
  SendMessageW(Form().Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ended_, 1);
  EXPECT_LT(GetTickCount() - start, 5000u);
  EXPECT_EQ(TIniFile(folder_ / "Korvane.ini").ReadInteger("config", "HomeScanFiles", 0), 77);
}

TEST_F(MainWindow, ASettingsFileThatCannotBeWrittenIsReportedAndTheCloseGoesOn) {
  OpenWindow();
  // A folder where the settings file should be.
  ASSERT_TRUE(CreateDirectoryW(Widen(folder_ / "Korvane.ini").c_str(), nullptr));
  Click(Form().CloseButton());
  // Exactly one prompt reports the failed write, and the program still ends once.
  EXPECT_EQ(prompts_.Asked().size(), 1u);
  EXPECT_EQ(ended_, 1);
}

TEST_F(MainWindow, CloseWhileAPageIsBusyEndsTheProgramOnceThePageHasUnwound) {
  TUiDispatcher ui;
  OpenWindow();
  Click(Item(mftRestore));
  const auto pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  TFormBase* page = pages[0];
  {
    // A handler of the page runs a nested loop when the close arrives.
    TFormBase::TBusyScope busy(*page);
    // The close arrives while the scope is open: the scope stops being alive and the page is
    // hidden, but the program end waits.
    SendMessageW(Form().Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(busy.Alive());
    EXPECT_FALSE(page->Visible());
    EXPECT_EQ(ended_, 0);
  }
  // Once the scope has closed, pumping messages lets the deferred end run and frees the page.
  ProcessMessages();
  EXPECT_EQ(ended_, 1);
  EXPECT_TRUE(Pages().empty());
}

}  // namespace
