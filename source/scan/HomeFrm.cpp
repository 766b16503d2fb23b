/*
 * Builds the home page's controls and layout, keeps its state, and loads and saves its list.
 * FormCreate loads the pictures, creates the controls, wires the TKorvane engine's events to the
 * page's handlers, and then applies language and layout. The state setters feed each other:
 * SetTotalErrorFiles derives a health score, which chooses the result class (and with it the
 * colours) and the needle angle. SetHomeCurrentStatus resets the page when it enters hcsInit or
 * hcsScaning, and then reapplies the visibility table. While FScanListHeld is set, changes to the
 * gauge and colours are only flagged, to be painted at the scan's next tick.
 */
#include "HomeFrm.h"

#include <windows.h>

#include <algorithm>
#include <exception>

#include "AppPaths.h"
#include "Application.h"
#include "CommFuncLibs.h"
#include "Config.h"
#include "Download.h"
#include "FileBytes.h"
#include "HomeDataFile.h"
#include "HomeLayout.h"
#include "HomeRepairRules.h"
#include "LocalTime.h"
#include "MessagePump.h"
#include "POLabel.h"
#include "POLinkLabel.h"
#include "POPaintBox.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "ReDirFunc.h"
#include "VirtualTree.h"

using namespace HomeLayout;

namespace {

// Gradient of the top area per result class: a tint of the gauge's colour.
void ResultColors(THomeScanResult result, TColor& from, TColor& to) {
  // The gradient ends in white and starts at the gauge's colour mixed with white by BlendColor at
  // 0.86, so each result class gets its own tint.
  to = clWhite;
  from = BlendColor(GaugeCountColor(result), clWhite, 0.86f);
}

}  // namespace

// The window text names the page for tools that look for it from outside.
TFormHome::TFormHome() { SetCaption(StaticClassName); }

TFormHome::~TFormHome() {
  // The transfer ends with its object (its file closed), then the file it
  // was writing goes: the page is freed after a close or a switch stopped it.
  FCurDownloadThread.reset();
  DiscardUnplacedFile();
}

const TFormBaseClass& TFormHome::ClassType() const { return FormClass<TFormHome>(); }

std::string TFormHome::HomeDataFileName() { return ApplicationFolder() + "Home.dat"; }
std::string TFormHome::ScanReportFileName() { return ApplicationFolder() + "ScanReport.htm"; }

// --- creation ------------------------------------------------------------------------------

void TFormHome::FormCreate() {
  // The base class is set up first; the pictures and controls below come after it.
  TFormBase::FormCreate();
  FScoreObject = LoadSharedPicture("homeScore");
  FPointerPicture = LoadSharedPicture("homePointer");
  FErrorPicture = LoadSharedPicture("ErrorLogo");
  FReportPicture = LoadSharedPicture("ICON_Report");
  FProcessPicture = LoadSharedPicture("ScanProcess");
  FProcessBackPicture = LoadSharedPicture("ScanProcessBG");
  // The controls must exist before the state setters below run, because those setters invalidate
  // and resize them.
  CreateControls();

  FDllScan = std::make_unique<TKorvane>();
  FDllScan->SetOnScanError(ScanErrorAsRecord([this](const TDllErrorInfo& file) { OnScanError(file); }));
  FDllScan->SetOnScanProc([this](TKorvane*, double percent) { OnScanProc(percent); });
  // The finish event only records the engine's status; nothing is painted here.
  FDllScan->SetOnScanFinish([this](TKorvane*, TProcStatus status) { FScanEnd = status; });
  FDllScan->SetOnScanFile([this](const std::string& path) { OnScanFile(path); });

  // These texts are read once, at creation, and not again.
  FSystemText = TKorvane::GetSystemInfo();
  FTotalDllFilesText = std::to_string(TKorvane::GetSystemFilesCount());
  FSystemInfo = GetWindowsEditionName();
  // FHomeScanResult starts as hsrNone, so this call passes the early return in SetHomeScanResult
  // and computes the first colours and background.
  SetHomeScanResult(hsrExcellent);
  // Without the process objects no texts are loaded, and captions and headers stay empty.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  AdjustLayout();
}

void TFormHome::InitStyle() { SetColor(clWhite); }

void TFormHome::CreateControls() {
  pbTopScan = Make<TPOPaintBox>();
  pbTopScan->SetName("pbTopScan");
  pbTopScan->SetTransparent(false);
  pbTopScan->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbTopScanPaint(canvas); };

  pbScore = pbTopScan->Make<TPOPaintBox>();
  pbScore->SetName("pbScore");
  pbScore->SetSize(kGaugeSize, kGaugeSize);
  // Its background is the top area's gradient alone: drawn from the picture
  // instead of painting the whole top area under it at every change.
  pbScore->SetTransparent(false);
  pbScore->SetColor(clNone);
  pbScore->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbScorePaint(canvas); };

  pBtnStartScan =
      MakePageButton(*pbTopScan, "pBtnStartScan", "HomeScanBtn", [this] { pBtnStartScanClick(); }, kButtonFontSize);
  pbtnStop =
      MakePageButton(*pbTopScan, "pbtnStop", "NormalButton", [this] { pbtnStopClick(); }, kButtonFontSize);
  pBtnFixErrors =
      MakePageButton(*pbTopScan, "pBtnFixErrors", "NormalButton", [this] { pBtnFixErrorsClick(); }, kButtonFontSize);
  pBtnReScan =
      MakePageButton(*pbTopScan, "pBtnReScan", "NormalButton", [this] { pBtnReScanClick(); }, kButtonFontSize);
  pBtnCacelFix =
      MakePageButton(*pbTopScan, "pBtnCacelFix", "NormalButton", [this] { pBtnCacelFixClick(); }, kButtonFontSize);
  // The five buttons are made wider together, before AdjustLayout sizes them to their captions.
  WidenPageButtons({pBtnStartScan, pbtnStop, pBtnFixErrors, pBtnReScan, pBtnCacelFix});

  ImgScanReport = pbTopScan->Make<TPOPaintBox>();
  ImgScanReport->SetName("ImgScanReport");
  ImgScanReport->SetSize(16, 16);
  ImgScanReport->SetCursor(IDC_HAND);
  ImgScanReport->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) {
    DrawPicture(canvas, FReportPicture.get(), 0, 0);
  };
  // The icon and the link open the report the same way.
  ImgScanReport->OnClick = [this](TWindow&) { plblReportClick(); };
  plblReport = pbTopScan->Make<TPOLinkLabel>();
  plblReport->SetName("plblReport");
  plblReport->OnClick = [this](TWindow&) { plblReportClick(); };

  PlblBottomTitle = Make<TPOLabel>();
  PlblBottomTitle->SetName("PlblBottomTitle");
  PlblBottomTitle->SetFont(PageFont(10, true, kValueColor));

  vdtDllErrors = Make<TPOVirtualTree>();
  vdtDllErrors->SetName("vdtDllErrors");
  // Six columns with empty headers; ApplyLanguage fills in columns 1 to 5 and FitColumnsToTexts
  // replaces these widths.
  vdtDllErrors->SetColumns({{"", 175}, {"", 140}, {"", 80}, {"", 105}, {"", 100}, {"", 90}});
  // Column 4, the folder column, takes the width left over by the others.
  vdtDllErrors->SetAutoSizeIndex(4);
  vdtDllErrors->SetHeaderFont(PageFont(8, true));
  vdtDllErrors->OnDrawNode = [this](TPOVirtualTree&, const TVTPaintInfo& info) { vdtDllErrorsDrawNode(info); };
  // Group rows get their own background, set before the row is painted.
  vdtDllErrors->OnBeforeItemErase = [this](TPOVirtualTree&, PVirtualNode node, const RECT&, TColor& color) {
    const TDllErrorInfo* info = RowData(node);
    if (info && info->IsFather) color = kGroupRowColor;
  };
  // A group row's caption runs across the row: its other cells are empty.
  vdtDllErrors->OnAfterItemErase = [this](TPOVirtualTree& tree, Gdiplus::Graphics& canvas, PVirtualNode node,
                                          const RECT& row) { PaintGroupCaption(tree, canvas, node, row); };

  pblBottomConent = Make<TPOLabel>();
  pblBottomConent->SetName("pblBottomConent");
  // A fixed size with wrapping: AdjustLayout gives it the list's area.
  pblBottomConent->SetAutoSize(false);
  pblBottomConent->SetWordWrap(true);
  pblBottomConent->SetFont(PageFont(9));
}

void TFormHome::ApplyLanguage(TPOMultiLanguage& Sender) {
  // The texts are loaded first, because FitColumnsToTexts measures the Fixing and FixFailed texts
  // kept in FHomeContentInfo.
  LoadHomeContentInfo(Sender, FHomeContentInfo);
  const THomeContentInfo& t = FHomeContentInfo;
  pBtnStartScan->SetCaption(t.pBtnStartScanCaption);
  pBtnReScan->SetCaption(t.pBtnReScanCaption);
  pBtnFixErrors->SetCaption(t.pBtnFixErrorsCaption);
  pbtnStop->SetCaption(t.pbtnStopCaption);
  pBtnCacelFix->SetCaption(t.pBtnCacelFixCaption);
  plblReport->SetCaption(t.plblReportCaption);
  const std::string headers[] = {t.vdtDllErrorsHeader1, t.vdtDllErrorsHeader2, t.vdtDllErrorsHeader3,
                                 t.vdtDllErrorsHeader4, t.vdtDllErrorsHeader5};
  // Column 0 keeps its empty header; column c takes headers[c - 1].
  for (int c = 1; c <= 5; ++c) vdtDllErrors->SetColumnText(c, headers[c - 1]);
  // Runs after the headers are set, because it measures them.
  FitColumnsToTexts();
  pblBottomConent->SetCaption(BottomContentText(t.BottomContent));
  PlblBottomTitle->SetCaption(HomeBottomTitleIsScanning(FHomeCurrentStatus, vdtDllErrors->Visible())
                                  ? t.BottomScaningTitle
                                  : t.BottomNormalTitle);
  // Layout comes after the captions, because AdjustLayout sizes the buttons to them.
  AdjustLayout();
  vdtDllErrors->Invalidate();
  pbTopScan->Invalidate();
}

// The first column as wide as a file row's check box and icon; the others
// at least as wide as their header, and the status column as its longest
// text; the folder column takes what is left.
void TFormHome::FitColumnsToTexts() {
  // These are the minimum widths, the same as the starting widths set in CreateControls; entry 0
  // is not read, because column 0 is computed from the check box and icon.
  static constexpr int kColumnWidths[] = {0, 140, 80, 105, 100, 90};
  constexpr int kColumnPadding = 12;
  constexpr int kIconWidth = 16;
  std::vector<TVirtualTreeColumn>& columns = vdtDllErrors->Columns();
  const TFont cell = PageFont(8);
  // Width is the cell's content start, plus 2, plus the 16-pixel icon, plus the 12-pixel padding.
  columns[0].Width =
      TMainCellLayout::Compute(0, 1, vdtDllErrors->Indent(), false, true).ContentLeft + 2 + kIconWidth + kColumnPadding;
  for (int c = 1; c <= 5 && c < static_cast<int>(columns.size()); ++c) {
    // For example, a header 100 px wide gives max(140, 112) = 140, while one 150 px wide gives
    // 162.
    int width = std::max(kColumnWidths[c], static_cast<int>(MeasureText(columns[c].Text, vdtDllErrors->HeaderFont()).cx) +
                                               kColumnPadding);
    if (c == 5)
      for (const std::string& status : {FHomeContentInfo.Fixing + "100%", FHomeContentInfo.FixFailed})
        width = std::max(width, static_cast<int>(MeasureText(status, cell).cx) + kColumnPadding);
    columns[c].Width = width;
    // MinWidth only grows, so switching to a shorter language keeps the wider minimum.
    columns[c].MinWidth = std::max(columns[c].MinWidth, width);
  }
  vdtDllErrors->Invalidate();
}

void TFormHome::AdjustLayout() {
  // AdjustLayout can be called before CreateControls has made the controls.
  if (!pbTopScan) return;
  const int w = std::max(ClientWidth(), 400);
  // The page is laid out as at least 400 by 310 (kTopHeight + 100), even when its window is
  // smaller.
  const int h = std::max(ClientHeight(), kTopHeight + 100);
  pbTopScan->SetBounds(0, 0, w, kTopHeight);
  // This runs after the top area is resized, so the background is built for the new width.
  UpdateTopBackground();
  pbScore->SetBounds(w - kGaugeSize - 15, 5, kGaugeSize, kGaugeSize);

  // Buttons are sized before they are placed, because the positions below use their widths.
  FitPageButtonsToCaptions({pBtnStartScan, pBtnFixErrors, pBtnReScan, pbtnStop, pBtnCacelFix});
  pBtnStartScan->SetBounds(kLabelsLeft, 100, pBtnStartScan->Width(), pBtnStartScan->Height());
  pBtnFixErrors->SetBounds(kLabelsLeft, kButtonTop, pBtnFixErrors->Width(), pBtnFixErrors->Height());
  pBtnReScan->SetBounds(pBtnFixErrors->Left() + pBtnFixErrors->Width() + 12, kButtonTop, pBtnReScan->Width(),
                        pBtnReScan->Height());
  // Stop and Cancel are put at the same place, 15 px right of the progress bar.
  const int besideBar = kBarLeft + ProgressBarWidth() + 15;
  pbtnStop->SetBounds(besideBar, kButtonTop, pbtnStop->Width(), pbtnStop->Height());
  pBtnCacelFix->SetBounds(besideBar, kButtonTop, pBtnCacelFix->Width(), pBtnCacelFix->Height());

  ImgScanReport->SetBounds(kLabelsLeft, kReportTop, 16, 16);
  plblReport->SetLeft(kLabelsLeft + 22);
  // Centres the link vertically on the 16-pixel icon.
  plblReport->SetTop(kReportTop + (16 - plblReport->Height()) / 2);

  PlblBottomTitle->SetBounds(12, kTopHeight + 6, w - 24, PlblBottomTitle->Height());
  const int listTop = kTopHeight + 30;
  vdtDllErrors->SetBounds(10, listTop, w - 20, h - listTop - 10);
  // The bottom text covers the same area as the list, inset by 4 px more on each side.
  pblBottomConent->SetBounds(14, listTop + 4, w - 28, h - listTop - 14);
}

// Multiplying before dividing keeps the fraction: a width of 713 gives 287, and a width of 1426
// gives 574.
int TFormHome::ProgressBarWidth() const { return std::max(pbTopScan->Width(), 0) * 287 / 713; }

// --- state ---------------------------------------------------------------------------------

void TFormHome::SetHomeCurrentStatus(THomeCurrentStatus value) {
  const THomeCurrentStatus old = FHomeCurrentStatus;
  FHomeCurrentStatus = value;
  // The reset happens only on a change into hcsInit or hcsScaning; setting the same status again
  // only reapplies visibility.
  if ((value == hcsInit || value == hcsScaning) && value != old) ResetHomePage();
  ApplyVisibility();
}

void TFormHome::ApplyVisibility() {
  if (!pbTopScan) return;
  THomeViewInput in;
  in.Status = FHomeCurrentStatus;
  in.TotalErrorFiles = FTotalErrorFiles;
  in.RecentFullScan = IsRecentFullScan();
  // The report file is checked on disk on every call, so the link appears once a report has been
  // written.
  in.ReportExists = RedirFileExists(ScanReportFileName());
  const THomeControlVisibility v = HomeControlVisibility(in);
  pbtnStop->SetVisible(v.Stop);
  pBtnReScan->SetVisible(v.ReScan);
  pBtnFixErrors->SetVisible(v.FixErrors);
  pBtnStartScan->SetVisible(v.StartScan);
  pBtnCacelFix->SetVisible(v.CancelFix);
  vdtDllErrors->SetVisible(v.ErrorList);
  plblReport->SetVisible(v.Report);
  ImgScanReport->SetVisible(v.Report);
  pblBottomConent->SetVisible(v.BottomText);
  PlblBottomTitle->SetCaption(HomeBottomTitleIsScanning(FHomeCurrentStatus, v.ErrorList)
                                  ? FHomeContentInfo.BottomScaningTitle
                                  : FHomeContentInfo.BottomNormalTitle);
  pbTopScan->Invalidate();
}

void TFormHome::SetHomeScanResult(THomeScanResult value) {
  // Setting the same value does nothing, so neither the colours nor the background are rebuilt.
  if (value == FHomeScanResult) return;
  FHomeScanResult = value;
  ResultColors(value, FHomeScanFromColor, FHomeScanToColor);
  UpdateTopBackground();
  if (FScanListHeld)
    FScanColoursChanged = true;  // painted with the scan's next tick
  else if (pbTopScan)
    pbTopScan->Invalidate();
}

void TFormHome::SetHomeFixProcess(double value) {
  // Exact comparison: the top area is repainted only when the fraction really changes.
  if (value == FHomeFixProcess) return;
  FHomeFixProcess = value;
  if (pbTopScan) pbTopScan->Invalidate();
}

void TFormHome::SetTotalErrorFiles(int value) {
  if (value == FTotalErrorFiles) return;
  FTotalErrorFiles = value;
  const int score = HealthScore(value);
  SetHomeScanResult(ScanResultOfScore(score));
  FPointerAngle = NeedleAngleOfScore(score);
  // Zero errors shows an empty label, not "0".
  FErrorFilesText = value == 0 ? std::string() : std::to_string(value);
  // The angle and text are already updated; only the repaint waits for the scan's tick.
  if (FScanListHeld) {
    FScanGaugeChanged = true;  // painted with the scan's next tick
    return;
  }
  if (pbScore) pbScore->Invalidate();
  if (pbTopScan) pbTopScan->Invalidate();
}

void TFormHome::ResetHomePage() {
  // The group pointers are forgotten before their rows are cleared, so none is left pointing at a
  // removed row.
  FGroups.Clear();
  vdtDllErrors->Clear();
  FCurrentFixingNode = nullptr;
  // Clears the engine's stop flag, so the next scan is not stopped at once.
  FDllScan->SetStop(false);
  FHomeScanProcess = 0;
  SetHomeFixProcess(0);
  // When the count is already 0, SetTotalErrorFiles returns early; this is why the angle, text and
  // gauge repaint are also set directly below.
  SetTotalErrorFiles(0);
  FFixedErrorFiles = 0;
  FStopScan = false;
  SetHomeScanResult(hsrExcellent);
  FPointerAngle = 15;
  FErrorFilesText.clear();
  pbScore->Invalidate();
}

bool TFormHome::IsRecentFullScan() const {
  if (!ProcessObjectsExist()) return false;
  // Without the process objects there are no options to read, so no scan counts as recent.
  return ::IsRecentFullScan(IniOptions().HomeFullScan(), IniOptions().HomeScanDate(), Now());
}

void TFormHome::FormShow() {
  TFormBase::FormShow();
  FScanNotPossible = false;
  FFixResultText.clear();
  AdjustLayout();
  ShowSavedResult();
}

void TFormHome::ShowSavedResult() {
  ResetHomePage();
  // The saved list is shown only when the saved full scan is recent and found at least one file.
  if (IsRecentFullScan() && IniOptions().HomeScanTotalFiles() > 0) {
    LoadHomeData();
    // The count follows the list that could be read: a lost or damaged list
    // shows the plain start, not a count with nothing to repair.
    SetTotalErrorFiles(FileRowCount(vdtDllErrors->Model()));
  } else {
    SetTotalErrorFiles(0);
    // 15 is the same needle angle that ResetHomePage sets.
    FPointerAngle = 15;
  }
  // hcsNone does not trigger a reset, so the loaded list stays; the call only applies the
  // visibility table.
  SetHomeCurrentStatus(hcsNone);
}

void TFormHome::LoadHomeData() {
  // Checked again here, because LoadHomeData can be reached without ShowSavedResult's test.
  if (!IsRecentFullScan() || !RedirFileExists(HomeDataFileName())) return;
  std::vector<TDllErrorInfo> rows;
  try {
    // A file that cannot be decoded leaves the list as it is: after ShowSavedResult's reset, that
    // means empty.
    if (!DecodeHomeData(ReadFileBytes(HomeDataFileName()), rows)) return;
  } catch (...) {
    return;  // unreadable: no saved list
  }
  vdtDllErrors->BeginUpdate();
  // LoadErrorRows expects an empty list; it clears FGroups itself.
  vdtDllErrors->Clear();
  LoadErrorRows(*vdtDllErrors, FGroups, rows);
  vdtDllErrors->EndUpdate();
}

void TFormHome::SaveHomeData() {
  try {
    // Group rows are saved together with their files, which is the order DecodeHomeData needs.
    ReplaceFileBytes(HomeDataFileName(), EncodeHomeData(ErrorListRows(vdtDllErrors->Model())));
  } catch (...) {
    // The list is only lost for the next start.
  }
}

void TFormHome::SaveSettings() {
  try {
    IniOptions().SaveSettings();
  } catch (...) {
    // Unlike the list, a failure to save settings is reported.
    HandleException(std::current_exception());
  }
}

void TFormHome::ExecuteCommand(WORD ACmd) {
  if (ACmd == 1 && FHomeCurrentStatus != hcsScaning && FHomeCurrentStatus != hcsFixing) pBtnStartScanClick();
}

void TFormHome::FormDestroy() {
  // The flags and the stop state are set here, so a running walk or transfer sees them and ends;
  // the destructor then frees the transfer.
  TFormBase::FormDestroy();
  FStopScan = true;
  FStopFix = true;
  if (FDllScan) FDllScan->SetStop(true);
  if (FCurDownloadThread) FCurDownloadThread->SetStatus(tsStoping);
}


