// The scanner page against korvane-server: the kinds chosen decide what is
// found, Fix All puts the checked findings back through the repair window,
// and Cancel or leaving the page in the middle of a walk.
#include "Config.h"
#include "LaunchRecorder.h"
#include "MessagePump.h"
#include "POCheckBox.h"
#include "PNGButton.h"
#include "ProcessObjects.h"
#include "ScanForm.h"
#include "ScanHandOver.h"
#include "ScanPageFixture.h"
#include "ShellMessages.h"
#include "VirtualTree.h"

namespace {

// Walks every node of the error list in display order and keeps the file name of each file row.
// Group nodes (IsFather) and nodes without data are skipped, so the result can be compared
// directly with a list of expected file names.
std::vector<std::string> FileRows(const TFormScaner& page) {
  std::vector<std::string> rows;
  const TPOVirtualTree& list = page.ErrorList();
  for (PVirtualNode n = list.GetFirst(); n; n = list.GetNext(n)) {
    const TDllErrorInfo* info = list.GetNodeData<TDllErrorInfo>(n);
    if (info && !info->IsFather) rows.push_back(info->FileName);
  }
  return rows;
}

// Uses the same walk as FileRows and returns the first file row with this exact name, or null when
// there is none. Group headers are never returned, even if a group carried the same text.
PVirtualNode RowOf(const TFormScaner& page, const std::string& name) {
  const TPOVirtualTree& list = page.ErrorList();
  for (PVirtualNode n = list.GetFirst(); n; n = list.GetNext(n)) {
    const TDllErrorInfo* info = list.GetNodeData<TDllErrorInfo>(n);
    if (info && !info->IsFather && info->FileName == name) return n;
  }
  return nullptr;
}

// Clicks 5 pixels in from the left edge at half the box's height. The click goes through the
// window's mouse handling, as a user's would, instead of setting Checked directly.
void ClickBox(TPOCheckBox& box) { ClickAt(box, 5, box.Height() / 2); }

}  // namespace

// Starts with the five kinds from FiveKinds, so that only the kind left checked decides what the
// scan can find.
TEST_F(ScanPageTest, OnlySysFindsOnlyTheDriverAndTheBoxesFollowEachOther) {
  const std::vector<MissingFile> files = FiveKinds();
  UseLibrary(files);
  TFormScaner& page = Show<TFormScaner>();
  EXPECT_EQ(page.Page(), spInit);
  EXPECT_EQ(page.CurRunStatus(), ssInit);

  // Clearing "Select all" unchecks all five kind boxes, as the loop below confirms box by box.
  ClickBox(page.SelectAllBox());  // all five off
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(page.KindBox(i).Checked()) << i;
  ClickBox(page.KindBox(4));  // SYS
  // One kind box turned back on does not recheck "Select all"; it follows only when every kind is
  // on.
  EXPECT_FALSE(page.SelectAllBox().Checked());

  // Cleared so that the comparison below sees only the WM_MAINMENU_STATE messages sent during this
  // scan.
  host_->MenuStates.clear();
  Click(page.StartScanButton());
  EXPECT_EQ(page.CurRunStatus(), ssComplete);
  EXPECT_EQ(page.Page(), spHaveProblem);
  EXPECT_EQ(FileRows(page), (std::vector<std::string>{files[4].FileName}));
  EXPECT_EQ(page.DllErrorNum(), 1);
  EXPECT_EQ(page.ErrorList().RootNodeCount(), 1u);  // the SYS group
  EXPECT_EQ(IniOptions().configLastScanErrorCount(), 1);
  EXPECT_TRUE(IniOptions().configHasScan());
  // The main menu is turned off (0) as the scan starts and on again (1) once it completes, in that
  // order and only once each.
  EXPECT_EQ(host_->MenuStates, (std::vector<LPARAM>{0, 1}));

  // The other four boxes on again: "Select all" follows.
  for (int i = 0; i < 4; ++i) ClickBox(page.KindBox(i));
  // Returning home shows the start panel again, where "Select all" now reflects that all five kind
  // boxes are on.
  Click(page.ReturnHomeButton());
  EXPECT_EQ(page.Page(), spInit);
  EXPECT_TRUE(page.SelectAllBox().Checked());
}

TEST_F(ScanPageTest, NoKindChosenWarnsAndStaysOnTheStart) {
  UseLibrary(FiveKinds());
  TFormScaner& page = Show<TFormScaner>();
  ClickBox(page.SelectAllBox());
  Click(page.StartScanButton());
  ASSERT_EQ(prompts_.Asked().size(), 1u);
  EXPECT_EQ(prompts_.Asked()[0].text, page.ScanerInfo().SearchWarning);
  // Guards the comparison above, which would also pass if both the prompt and the warning were
  // empty.
  EXPECT_FALSE(page.ScanerInfo().SearchWarning.empty());
  EXPECT_EQ(page.Page(), spInit);
  EXPECT_EQ(page.CurRunStatus(), ssInit);
}

TEST_F(ScanPageTest, NothingMissingShowsTheNoProblemPanel) {
  // With an empty library nothing can be missing, so the scan ends on the no-result panel rather
  // than on spHaveProblem.
  UseLibrary({});
  TFormScaner& page = Show<TFormScaner>();
  Click(page.StartScanButton());
  EXPECT_EQ(page.Page(), spNoResult);
  EXPECT_TRUE(page.ReturnButton().Visible());
  Click(page.ReturnButton());
  EXPECT_EQ(page.Page(), spInit);
}

TEST_F(ScanPageTest, AllFiveKindsFoundGroupedAndFixAllRepairsTheCheckedOnesByteIdentical) {
  const std::vector<MissingFile> files = FiveKinds();
  UseLibrary(files);
  TFormScaner& page = Show<TFormScaner>();
  Click(page.StartScanButton());
  // Five findings, one per kind; the test stops here if any is missing, because the rows are
  // looked up by name below.
  ASSERT_EQ(page.DllErrorNum(), 5);
  EXPECT_EQ(page.ErrorList().RootNodeCount(), 5u);  // one group per kind

  // "More Information" opens the site's page of the row, its values encoded.
  LaunchRecorder launches;
  PVirtualNode dll = RowOf(page, files[0].FileName);
  ASSERT_TRUE(dll);
  // Column 3 of a file row holds the "More Information" link; the click lands 10 pixels inside its
  // left edge, at mid height.
  const RECT cell = page.ErrorList().GetDisplayRect(dll, 3);
  ClickAt(page.ErrorList(), cell.left + 10, (cell.top + cell.bottom) / 2);
  ASSERT_EQ(launches.Started().size(), 1u);
  const std::string address = launches.Started()[0].Program;
  // rfind with position 0 only succeeds at the start, so this checks that the address begins with
  // the info page on the test server.
  EXPECT_EQ(address.rfind(ScanPageServer().BaseUrl() + "/dll-info.aspx?szFilePath=", 0), 0u) << address;
  // The DLL's name contains a blank, so it appears only in percent-encoded form. The trailing "&"
  // shows that more parameters follow the file name.
  EXPECT_NE(address.find("&szFileName=" + PercentEncode(files[0].FileName) + "&"), std::string::npos) << address;
  EXPECT_EQ(address.find(' '), std::string::npos);

  // The font is left unchecked: it is not handed over and stays listed.
  PVirtualNode font = RowOf(page, files[2].FileName);
  // Unchecking the font row before Fix All means only four of the five findings reach the repair
  // window.
  page.ErrorList().SetCheckState(font, csUncheckedNormal);
  Click(page.FixAllButton());
  TFormDownloader* repair = RepairWindow();
  ASSERT_TRUE(repair);
  EXPECT_EQ(repair->Rows().size(), 4u);
  WaitForRepairs();

  // Each repaired file must match the server's bytes exactly. It is read with redirection off, so
  // the real Windows folder is checked.
  for (size_t i : {0u, 1u, 3u, 4u})
    EXPECT_TRUE(ReadSystemFile(files[i].Target()) == files[i].Bytes) << files[i].FileName;
  EXPECT_FALSE(SystemFileExists(files[2].Target()));
  EXPECT_EQ(FileRows(page), (std::vector<std::string>{files[2].FileName}));
  // Groups whose rows were all repaired are removed, so only the font's group remains.
  EXPECT_EQ(page.ErrorList().RootNodeCount(), 1u);  // the emptied groups went
  EXPECT_EQ(page.DllErrorNum(), 1);
  EXPECT_EQ(IniOptions().configLastScanErrorCount(), 1);
}

TEST_F(ScanPageTest, CancelKeepsTheRowsFoundSoFar) {
  UseLibrary(FiveKinds());
  TFormScaner& page = Show<TFormScaner>();
  // The user presses Cancel as the second finding arrives.
  TKorvane& engine = page.ScanEngine();
  // Keeps the page's own handler so the wrapper below can forward to it. The findings still appear
  // as rows before Cancel is pressed.
  const TScanError shown = engine.OnScanError();
  int found = 0;
  engine.SetOnScanError([&](TKorvane* s, TScanType t, const std::string& n, const std::string& p,
                            const std::string& v, int32_t size, TDateTime c) {
    shown(s, t, n, p, v, size, c);
    // Cancel is clicked from inside the second finding's callback, while the walk is still
    // running. The walk must therefore stop before a third finding arrives.
    if (++found == 2) ClickAt(page.CancelScanButton(), 5, 5);
  });
  host_->MenuStates.clear();
  Click(page.StartScanButton());
  // Exactly two rows: the finding that triggered Cancel is kept, and nothing after it is added.
  EXPECT_EQ(FileRows(page).size(), 2u);
  EXPECT_EQ(page.DllErrorNum(), 2);
  EXPECT_EQ(page.Page(), spHaveProblem);
  EXPECT_EQ(page.CurRunStatus(), ssComplete);
  EXPECT_EQ(host_->MenuStates, (std::vector<LPARAM>{0, 1}));
}

TEST_F(ScanPageTest, LeavingThePageMidScanStopsTheWalkAndFreesThePageAfterwards) {
  UseLibrary(FiveKinds());
  TFormScaner& page = Show<TFormScaner>();
  TKorvane& engine = page.ScanEngine();
  // The page's file handler is kept and called first, so the page's progress display runs as usual
  // before the page is freed.
  const TScanFileInfo shown = engine.OnScanFile();
  int seen = 0;
  bool left = false;
  engine.SetOnScanFile([&](const std::string& path) {
    shown(path);
    // The left flag ensures the pages are freed only once, even if more files are reported after
    // the page is gone.
    if (++seen == 2 && !left) {
      left = true;
      TBaseFunctionList::FreePages(*host_);  // the user picks another page
    }
  });
  Click(page.StartScanButton());
  EXPECT_TRUE(left);
  // Lets any deferred freeing of the page run. Afterwards no page may be waiting to be retired,
  // and the scanner page must no longer be found in the host.
  ProcessMessages();
  EXPECT_EQ(TFormBase::RetiredCount(), 0);
  EXPECT_EQ(TFormBase::FindPage(*host_, FormClass<TFormScaner>()), nullptr);
}
