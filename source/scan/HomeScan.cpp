// The home page's scan: the walk over the reference library, what it shows
// while it runs, and the report it writes.
#include "HomeFrm.h"

#include <windows.h>

#include "CommFuncLibs.h"
#include "Config.h"
#include "HomeErrorList.h"
#include "HomeLayout.h"
#include "LocaleFormat.h"
#include "LocalTime.h"
#include "PoMultiLanguage.h"
#include "POPaintBox.h"
#include "ProcessObjects.h"
#include "ScanReport.h"
#include "ScanReportFile.h"
#include "VirtualTree.h"

using namespace HomeLayout;

void TFormHome::pBtnStartScanClick() {
  // A scan or a repair runs already (this click came from its messages).
  const TBusyScope busy(*this);
  if (busy.Nested()) return;
  const TDateTime previousScanDate = IniOptions().HomeScanDate();
  FScanNotPossible = false;
  FFixResultText.clear();
  FScanEnd.reset();
  FGroups.Clear();
  vdtDllErrors->Clear();
  IniOptions().SetHomeScanDate(Now());
  SaveSettings();
  SetHomeCurrentStatus(hcsScaning);
  pbTopScan->Repaint();
  EnableMainMenu(false);
  FTickCount = GetTickCount();
  FListTickCount = FTickCount;
  FScanPathText.clear();
  FDllScan->SetStop(false);
  FLastFoundRow = nullptr;
  FScanListHeld = true;
  vdtDllErrors->BeginUpdate();
  FDllScan->ScanSystemDllFile(kAllSystemFileTypes);  // ends by itself; never throws
  if (!busy.Alive()) return;
  ShowScanFindings();
  FScanListHeld = false;
  vdtDllErrors->EndUpdate();
  FScanGaugeChanged = false;
  FScanColoursChanged = false;
  pbScore->Invalidate();
  pbTopScan->Invalidate();
  if (FScanEnd != psFinish) {
    ScanNotMade(previousScanDate);
    return;
  }

  WriteScanReport();
  if (FStopScan) {
    SetHomeCurrentStatus(hcsScanStop);
  } else {
    IniOptions().SetHomeFullScan(true);
    SetHomeCurrentStatus(hcsScanFinished);
    pbTopScan->Invalidate();
  }
  IniOptions().SetHomeScanTotalFiles(FTotalErrorFiles);
  IniOptions().SetconfigLastScanErrorCount(FTotalErrorFiles);
  IniOptions().SetconfigLastScanTime(Now());
  SaveSettings();
  SaveHomeData();
  EnableMainMenu(true);
}

// Without a library that could be read nothing was checked: that is no
// healthy system. The previous result stays as it was, report included.
void TFormHome::ScanNotMade(TDateTime previousScanDate) {
  IniOptions().SetHomeScanDate(previousScanDate);
  SaveSettings();
  FScanNotPossible = true;
  ShowSavedResult();
  EnableMainMenu(true);
}

void TFormHome::pbtnStopClick() {
  FStopScan = true;
  FDllScan->SetStop(true);
}

void TFormHome::pBtnReScanClick() {
  if (Busy()) return;
  SetHomeCurrentStatus(hcsInit);
  pBtnStartScanClick();
}

// Everything a scan shows is painted here: the bar and the path at most
// every 30 ms; the rows found meanwhile, the count and the gauge every
// 250 ms (the list is held in an update between). Messages are processed by
// the walk itself every few milliseconds, so the page answers all the time.
void TFormHome::OnScanProc(double percent) {
  SetHomeScanProcess(percent);
  const uint32_t now = GetTickCount();
  if (now - FTickCount < kRepaintEveryMs) return;
  const bool slowParts = now - FListTickCount >= kListRefreshEveryMs;
  if (slowParts) {
    FListTickCount = now;
    ShowScanFindings();
  }
  if (slowParts && FScanColoursChanged) {
    // The colours under the see-through buttons changed.
    FScanColoursChanged = false;
    FScanGaugeChanged = false;
    pbTopScan->Repaint();
  } else if (slowParts && FScanGaugeChanged) {
    // The count beside the labels and in the gauge; nothing under a button.
    FScanGaugeChanged = false;
    RedrawWindow(pbTopScan->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    pbScore->Repaint();
  } else {
    const RECT moving = ScanProgressRect();
    RedrawWindow(pbTopScan->Handle(), &moving, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
  }
  // Counted from the paint's end: a paint slower than the tick (a loaded
  // machine) would otherwise repaint after every entry and starve the walk.
  FTickCount = GetTickCount();
}

void TFormHome::ShowScanFindings() {
  if (!FScanListHeld) return;
  vdtDllErrors->EndUpdate();
  if (FLastFoundRow) vdtDllErrors->ScrollIntoView(FLastFoundRow);
  FLastFoundRow = nullptr;
  vdtDllErrors->BeginUpdate();
}

void TFormHome::OnScanError(const TDllErrorInfo& file) {
  SetTotalErrorFiles(FTotalErrorFiles + 1);
  TDllErrorInfo row = file;
  row.FileType = TKorvane::GetFileType(ExtractFileExt(file.FileName));
  FLastFoundRow = AddErrorRow(*vdtDllErrors, FGroups, std::move(row));
  if (!FScanListHeld) vdtDllErrors->ScrollIntoView(FLastFoundRow);
}

void TFormHome::OnScanFile(const std::string& path) {
  // Shown with the next throttled repaint of the top area.
  FScanPathText = path;
}

void TFormHome::WriteScanReport() {
  try {
    const TPOMultiLanguage& language = MultiLanguage();
    THomeReportTexts texts;
    texts.Title = language.LanguageItems(kHomeSection, "ScanReport");
    texts.TotalLabel = language.LanguageItems(kHomeSection, "TotalErrorFiles");
    texts.DateText = ReportDateText(IniOptions().HomeScanDate());
    texts.DecimalSeparator = UserDecimalSeparator();
    for (TFileType kind : {ftDll, ftDrv, ftFon, ftExe, ftSys})
      texts.KindCaptions[kind] = KindCaption(FHomeContentInfo, kind);
    WriteReportFile(ScanReportFileName(),
                    HomeReportHtml(ErrorListReportGroups(vdtDllErrors->Model()), FTotalErrorFiles, texts));
  } catch (...) {
    // A report that cannot be written is left out.
  }
}

void TFormHome::plblReportClick() { ShellOpen(ScanReportFileName()); }
