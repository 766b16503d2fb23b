// The home page's scan: clean and stopped scans, the report, "Home.dat" and
// the seven-day memory across restarts.
#include "Config.h"
#include "FileBytes.h"
#include "HomeDataFile.h"
#include "HomeFixture.h"
#include "LocalTime.h"
#include "POLinkLabel.h"
#include "POPaintBox.h"
#include "ProcessObjects.h"
#include "StringConv.h"
#include "VirtualTree.h"

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

std::vector<TDllErrorInfo> SavedRows() {
  std::vector<TDllErrorInfo> rows;
  EXPECT_TRUE(DecodeHomeData(ReadTestFile(TFormHome::HomeDataFileName()), rows));
  return rows;
}

}  // namespace

TEST_F(HomeTest, NothingMissingIsAPerfectScore) {
  SystemFile present(folder_.Relative(), UniqueName("present", ".dll"));
  UseLibrary({{present.Name(), folder_.Relative(), "x"}});
  TFormHome& page = ShowPage();
  EXPECT_EQ(page.HomeCurrentStatus(), hcsNone);
  EXPECT_FALSE(page.ErrorList().Visible());

  Click(page.StartScanButton());
  EXPECT_EQ(page.HomeCurrentStatus(), hcsScanFinished);
  EXPECT_EQ(page.TotalErrorFiles(), 0);
  EXPECT_EQ(page.HomeScanResult(), hsrExcellent);
  EXPECT_EQ(page.PointerAngle(), 15.0f);
  EXPECT_EQ(page.ErrorFilesText(), "");
  EXPECT_TRUE(page.StartScanButton().Visible());
  EXPECT_FALSE(page.FixErrorsButton().Visible());
  EXPECT_TRUE(page.ErrorList().Visible());
  EXPECT_EQ(page.ErrorList().TotalCount(), 0u);
  EXPECT_TRUE(page.ReportLink().Visible());
  EXPECT_TRUE(IniOptions().HomeFullScan());

  const std::string report = ReadTestFile(TFormHome::ScanReportFileName());
  EXPECT_EQ(Count(report, "bgcolor=#DFDFE5"), 0u);
  EXPECT_NE(report.find("Missing files:0</h3>"), std::string::npos);
  EXPECT_EQ(report.substr(report.size() - 9), "</html>\r\n");
  EXPECT_TRUE(SavedRows().empty());
}

TEST_F(HomeTest, ReportHasOneSectionPerKindDllFirstAndListsEveryRow) {
  UseLibrary({{UniqueName("disk", ".sys"), folder_.Relative()},
              {UniqueName("first", ".dll"), folder_.Relative()},
              {UniqueName("second", ".dll"), ""}});
  TFormHome& page = ShowPage();
  Click(page.StartScanButton());
  ASSERT_EQ(page.HomeCurrentStatus(), hcsScanFinished);
  EXPECT_EQ(page.TotalErrorFiles(), 3);
  EXPECT_EQ(page.ErrorFilesText(), "3");
  EXPECT_EQ(page.HomeScanResult(), hsrExcellent);
  EXPECT_NEAR(page.PointerAngle(), 11.0f, 1e-4);  // score 99
  EXPECT_TRUE(page.FixErrorsButton().Visible());
  EXPECT_TRUE(page.ReScanButton().Visible());
  EXPECT_FALSE(page.StartScanButton().Visible());

  const std::string report = ReadTestFile(TFormHome::ScanReportFileName());
  EXPECT_EQ(Count(report, "bgcolor=#DFDFE5"), 2u);
  const THomeContentInfo& texts = page.HomeContentInfo();
  ASSERT_FALSE(texts.DLLfiles.empty());
  EXPECT_LT(report.find(">" + texts.DLLfiles + "<"), report.find(">" + texts.Sysfiles + "<"));
  EXPECT_EQ(Count(report, "<tr><td width=\"120\">"), 3u);
  EXPECT_NE(report.find("<h3>Date:"), std::string::npos);
  EXPECT_NE(report.find("Korvane Scan Report"), std::string::npos);
  EXPECT_EQ(IniOptions().HomeScanTotalFiles(), 3);
  EXPECT_EQ(IniOptions().configLastScanErrorCount(), 3);
}

TEST_F(HomeTest, StoppedScanKeepsItsRowsButIsNotRemembered) {
  std::vector<MissingFile> files;
  for (int i = 0; i < 6; ++i) files.push_back({UniqueName("stop", ".dll"), folder_.Relative()});
  UseLibrary(files);
  IniOptions().SetHomeFullScan(false);
  TFormHome& page = ShowPage();
  // The user presses Stop once two rows are shown.
  const TScanError shown = page.ScanEngine().OnScanError();
  int errors = 0;
  page.ScanEngine().SetOnScanError([&](TKorvane* sender, TScanType type, const std::string& name,
                                       const std::string& path, const std::string& ver, int32_t size,
                                       TDateTime time) {
    shown(sender, type, name, path, ver, size, time);
    if (++errors == 2) Click(page.StopButton());
  });
  Click(page.StartScanButton());

  EXPECT_EQ(page.HomeCurrentStatus(), hcsScanStop);
  EXPECT_EQ(page.TotalErrorFiles(), 2);
  ASSERT_EQ(FileRows().size(), 2u);
  EXPECT_EQ(FileRows()[1]->FileName, files[1].FileName);
  EXPECT_TRUE(page.FixErrorsButton().Visible());
  EXPECT_FALSE(IniOptions().HomeFullScan());
  EXPECT_EQ(Count(ReadTestFile(TFormHome::ScanReportFileName()), "<tr><td width=\"120\">"), 2u);
  EXPECT_EQ(SavedRows().size(), 3u);  // the group and its two rows

  // Not a full scan: the next start shows nothing of it.
  Restart();
  TFormHome& again = ShowPage();
  EXPECT_FALSE(again.ErrorList().Visible());
  EXPECT_TRUE(again.StartScanButton().Visible());
}

TEST_F(HomeTest, AFullScanIsShownAgainForSevenDays) {
  UseLibrary({{UniqueName("kept", ".dll"), folder_.Relative()}, {UniqueName("kept", ".sys"), folder_.Relative()}});
  Click(ShowPage().StartScanButton());
  Restart();

  TFormHome& page = ShowPage();
  EXPECT_EQ(page.HomeCurrentStatus(), hcsNone);
  EXPECT_EQ(page.TotalErrorFiles(), 2);
  EXPECT_EQ(FileRows().size(), 2u);
  EXPECT_EQ(page.ErrorList().RootNodeCount(), 2u);
  EXPECT_TRUE(page.ErrorList().Visible());
  EXPECT_TRUE(page.FixErrorsButton().Visible());
  EXPECT_TRUE(page.ReScanButton().Visible());
  EXPECT_FALSE(page.StartScanButton().Visible());
  for (const TDllErrorInfo* row : FileRows()) EXPECT_EQ(row->DownLoadInfo.Status, dlsInit);

  // Eight days later the page starts plain.
  IniOptions().SetHomeScanDate(Now() - 8);
  Restart();
  TFormHome& later = ShowPage();
  EXPECT_EQ(later.TotalErrorFiles(), 0);
  EXPECT_FALSE(later.ErrorList().Visible());
  EXPECT_FALSE(later.FixErrorsButton().Visible());
  EXPECT_TRUE(later.StartScanButton().Visible());
}

TEST_F(HomeTest, ADamagedListReadsAsNoList) {
  UseLibrary({{UniqueName("damaged", ".dll"), folder_.Relative()}});
  Click(ShowPage().StartScanButton());
  std::string bytes = ReadTestFile(TFormHome::HomeDataFileName());
  ASSERT_GT(bytes.size(), 30u);
  for (const std::string& damaged : {bytes.substr(0, bytes.size() / 2), std::string("not a list at all")}) {
    ASSERT_TRUE(WriteTestFile(TFormHome::HomeDataFileName(), damaged));
    Restart();
    TFormHome& page = ShowPage();
    EXPECT_EQ(page.TotalErrorFiles(), 0);
    EXPECT_EQ(page.ErrorList().TotalCount(), 0u);
    EXPECT_TRUE(page.StartScanButton().Visible());
    EXPECT_FALSE(page.FixErrorsButton().Visible());
  }
}

TEST_F(HomeTest, PageCommandOneStartsAScan) {
  UseLibrary({{UniqueName("command", ".exe"), folder_.Relative()}});
  ShowPage();
  TFormBase::RunCommand(1);
  EXPECT_EQ(page_->HomeCurrentStatus(), hcsScanFinished);
  EXPECT_EQ(page_->TotalErrorFiles(), 1);
}

TEST_F(HomeTest, AScanWithoutAReadableLibraryIsNoResult) {
  // First start, no library yet: nothing is recorded as scanned.
  DeleteFileW(Widen(app_.LibraryPath()).c_str());
  TFormHome& first = ShowPage();
  Click(first.StartScanButton());
  EXPECT_TRUE(first.ScanNotPossible());
  EXPECT_EQ(first.HomeCurrentStatus(), hcsNone);
  EXPECT_FALSE(IniOptions().HomeFullScan());
  EXPECT_EQ(IniOptions().configLastScanTime(), 0.0);
  EXPECT_FALSE(TestFileExists(TFormHome::ScanReportFileName()));
  EXPECT_FALSE(first.ErrorList().Visible());
  EXPECT_TRUE(first.StartScanButton().Visible());

  // A full scan with two findings, then a library that does not parse (or
  // that is gone): the previous result stays, report and list included.
  UseLibrary({{UniqueName("prev", ".dll"), folder_.Relative()}, {UniqueName("prev", ".sys"), folder_.Relative()}});
  TFormHome& page = ShowPage();
  Click(page.StartScanButton());
  ASSERT_EQ(page.TotalErrorFiles(), 2);
  EXPECT_FALSE(page.ScanNotPossible());
  const std::string report = ReadTestFile(TFormHome::ScanReportFileName());
  const TDateTime scanDate = IniOptions().HomeScanDate();
  for (const std::string& library : {std::string("<not a library"), std::string()}) {
    if (library.empty())
      DeleteFileW(Widen(app_.LibraryPath()).c_str());
    else
      app_.WriteLibraryBytes(library);
    Click(page.ReScanButton());
    EXPECT_TRUE(page.ScanNotPossible());
    EXPECT_EQ(page.TotalErrorFiles(), 2);
    EXPECT_EQ(FileRows().size(), 2u);
    EXPECT_TRUE(page.FixErrorsButton().Visible());
    EXPECT_TRUE(IniOptions().HomeFullScan());
    EXPECT_EQ(IniOptions().HomeScanTotalFiles(), 2);
    EXPECT_EQ(IniOptions().configLastScanErrorCount(), 2);
    EXPECT_EQ(IniOptions().HomeScanDate(), scanDate);
    EXPECT_EQ(ReadTestFile(TFormHome::ScanReportFileName()), report);
    EXPECT_EQ(SavedRows().size(), 4u);
  }
  // The next page shown starts without the notice.
  EXPECT_FALSE(ShowPage().ScanNotPossible());
}

TEST_F(HomeTest, ReportKeepsNamesOfEveryScriptAsUtf8) {
  const std::string russian = "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB";  // файл
  const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87";          // 中文
  UseLibrary({{UniqueName(russian, ".dll"), folder_.Relative()}, {UniqueName(chinese, ".dll"), folder_.Relative()}});
  Click(ShowPage().StartScanButton());
  const std::string report = ReadTestFile(TFormHome::ScanReportFileName());
  EXPECT_NE(report.find("charset=utf-8"), std::string::npos);
  EXPECT_NE(report.find(">" + FileRows()[0]->FileName + "<"), std::string::npos);
  EXPECT_NE(report.find(">" + FileRows()[1]->FileName + "<"), std::string::npos);
}

TEST_F(HomeTest, DenseFindingsRepaintAtTheThrottleOnly) {
  // Every entry missing: each finding changes the count, the gauge and the list.
  const int entries = 3000;
  std::vector<MissingFile> files;
  for (int i = 0; i < entries; ++i) files.push_back({UniqueName("dense", ".dll"), folder_.Relative()});
  UseLibrary(files);
  TFormHome& page = ShowPage();
  // Shown, or nothing gets painted at all.
  ShowWindow(GetAncestor(page.Handle(), GA_ROOT), SW_SHOWNA);
  int gaugePaints = 0, topPaints = 0, listPaints = 0;
  const auto gauge = page.ScoreBox().OnPaint;
  page.ScoreBox().OnPaint = [&](TWindow& w, Gdiplus::Graphics& canvas) {
    gaugePaints += page.HomeCurrentStatus() == hcsScaning;
    gauge(w, canvas);
  };
  const auto top = page.TopArea().OnPaint;
  page.TopArea().OnPaint = [&](TWindow& w, Gdiplus::Graphics& canvas) {
    // The see-through buttons paint the area under them through this too, shifted.
    Gdiplus::Matrix shift;
    canvas.GetTransform(&shift);
    topPaints += page.HomeCurrentStatus() == hcsScaning && shift.OffsetX() == 0 && shift.OffsetY() == 0;
    top(w, canvas);
  };
  // Each paint of the list draws its top row's first cell once.
  const auto rows = page.ErrorList().OnDrawNode;
  page.ErrorList().OnDrawNode = [&](TPOVirtualTree& tree, const TVTPaintInfo& info) {
    listPaints += page.HomeCurrentStatus() == hcsScaning && info.Column == 0 && info.Node == tree.TopNode();
    rows(tree, info);
  };
  const ULONGLONG t0 = GetTickCount64();
  Click(page.StartScanButton());
  const ULONGLONG elapsed = GetTickCount64() - t0;
  ASSERT_EQ(page.TotalErrorFiles(), entries);
  // The bar and the path at most every 30 ms; the gauge and the rows, which
  // cost more, at most every 250 ms; and a few around the start and the end.
  EXPECT_GE(topPaints, 1) << elapsed << " ms";
  EXPECT_LE(topPaints, static_cast<int>(elapsed / 30) + 4) << elapsed << " ms";
  EXPECT_LE(gaugePaints, static_cast<int>(elapsed / 250) + 3) << elapsed << " ms";
  EXPECT_LE(listPaints, static_cast<int>(elapsed / 250) + 3) << elapsed << " ms";
  EXPECT_EQ(page.ErrorList().TotalCount(), static_cast<size_t>(entries) + 1);
}

TEST_F(HomeTest, SlowPaintsStillLeaveTheWalkItsTime) {
  // A paint slower than the tick, as on a loaded machine: between two ticks
  // the walk must still get its time, not one entry per repaint.
  const int entries = 30000;
  std::vector<MissingFile> files;
  for (int i = 0; i < entries; ++i) files.push_back({UniqueName("slow", ".dll"), folder_.Relative()});
  UseLibrary(files);
  TFormHome& page = ShowPage();
  // Shown, or nothing gets painted at all.
  ShowWindow(GetAncestor(page.Handle(), GA_ROOT), SW_SHOWNA);
  double lastProgress = -1;
  int repaints = 0, walkedBetween = 0;
  const auto top = page.TopArea().OnPaint;
  page.TopArea().OnPaint = [&](TWindow& w, Gdiplus::Graphics& canvas) {
    top(w, canvas);
    // The see-through children paint the area under them through this too,
    // shifted: only the area's own paints count.
    Gdiplus::Matrix shift;
    canvas.GetTransform(&shift);
    if (page.HomeCurrentStatus() != hcsScaning || shift.OffsetX() != 0 || shift.OffsetY() != 0) return;
    const double progress = page.HomeScanProcess();
    if (progress != lastProgress) {
      // A stray paint of the window may come one entry after a tick (more
      // so on a loaded machine); the ticks must follow real walking.
      if (lastProgress > 0 && (progress - lastProgress) * entries > 1.5) ++walkedBetween;
      lastProgress = progress;
      if (++repaints >= 8) page.pbtnStopClick();  // seen enough
    }
    Sleep(60);
  };
  Click(page.StartScanButton());
  ASSERT_GE(repaints, 3) << "the scan ended too soon";
  EXPECT_GE(walkedBetween * 2, repaints - 2) << "repaints with walking before them, of " << repaints;
}
