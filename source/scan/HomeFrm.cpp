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
#include "HomeRepairFiles.h"
#include "HomeRepairRules.h"
#include "LocalTime.h"
#include "MessagePump.h"
#include "MessageWait.h"
#include "POLabel.h"
#include "POLinkLabel.h"
#include "POPaintBox.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "ReDirFunc.h"
#include "ScanReport.h"
#include "ScanReportFile.h"
#include "TextFormat.h"
#include "VirtualTree.h"

namespace {

// Top area geometry: the progress bar runs from x 45, y 141 to y 163 and is
// 287/713 of the area wide.
constexpr int kTopHeight = 210;
constexpr int kLabelsLeft = 45;
constexpr int kBarLeft = 45;
constexpr int kBarTop = 141;
constexpr int kBarHeight = 22;
constexpr int kButtonTop = 137;
constexpr int kGaugeSize = 200;
constexpr int kReportTop = 184;
constexpr uint32_t kRepaintEveryMs = 30;
// Buttons grow with their caption (longer languages): this much space at
// each side of the text, the picture's rounded ends kept.
constexpr int kButtonPadding = 12;
constexpr int kButtonCaps = 8;
constexpr DWORD kPercentStepMs = 10;

constexpr float kButtonFontSize = 10;

constexpr TColor kGroupRowColor = RgbColor(246, 246, 251);
constexpr TColor kValueColor = 0x23406B;

// Gradient of the top area per result class: a tint of the gauge's colour.
void ResultColors(THomeScanResult result, TColor& from, TColor& to) {
  to = clWhite;
  from = BlendColor(GaugeCountColor(result), clWhite, 0.86f);
}

}  // namespace

// The window text names the page for tools that look for it from outside.
TFormHome::TFormHome() { SetCaption(StaticClassName); }

TFormHome::~TFormHome() {
  StopTransferAndDiscard();
  FCurDownloadThread.reset();
}

const TFormBaseClass& TFormHome::ClassType() const { return FormClass<TFormHome>(); }

std::string TFormHome::HomeDataFileName() { return ApplicationFolder() + "Home.dat"; }
std::string TFormHome::ScanReportFileName() { return ApplicationFolder() + "ScanReport.htm"; }

// --- creation ------------------------------------------------------------------------------

void TFormHome::FormCreate() {
  TFormBase::FormCreate();
  FScoreObject = LoadSharedPicture("homeScore");
  FPointerPicture = LoadSharedPicture("homePointer");
  FErrorPicture = LoadSharedPicture("ErrorLogo");
  FReportPicture = LoadSharedPicture("ICON_Report");
  FProcessPicture = LoadSharedPicture("ScanProcess");
  FProcessBackPicture = LoadSharedPicture("ScanProcessBG");
  CreateControls();

  FDllScan = std::make_unique<TKorvane>();
  FDllScan->SetOnScanError([this](TKorvane*, TScanType AScanType, const std::string& AFileName,
                                  const std::string& AFilePath, const std::string& AFileVer, int32_t AFileSize,
                                  TDateTime ACreationTime) {
    TDllErrorInfo file;
    file.FileName = AFileName;
    file.FilePath = AFilePath;
    file.FileVer = AFileVer;
    file.FileSize = AFileSize;
    file.CreationTime = ACreationTime;
    file.ScanType = AScanType;
    OnScanError(file);
  });
  FDllScan->SetOnScanProc([this](TKorvane*, double percent) { OnScanProc(percent); });
  FDllScan->SetOnScanFinish([this](TKorvane*, TProcStatus status) { FScanEnd = status; });
  FDllScan->SetOnScanFile([this](const std::string& path) { OnScanFile(path); });

  FSystemText = TKorvane::GetSystemInfo();
  FTotalDllFilesText = std::to_string(TKorvane::GetSystemFilesCount());
  FSystemInfo = GetWindowsEditionName();
  SetHomeScanResult(hsrExcellent);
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
  for (TPNGButton* button : {pBtnStartScan, pbtnStop, pBtnFixErrors, pBtnReScan, pBtnCacelFix})
    button->SetWidenCaps(kButtonCaps);

  ImgScanReport = pbTopScan->Make<TPOPaintBox>();
  ImgScanReport->SetName("ImgScanReport");
  ImgScanReport->SetSize(16, 16);
  ImgScanReport->SetCursor(IDC_HAND);
  ImgScanReport->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) {
    DrawPicture(canvas, FReportPicture.get(), 0, 0);
  };
  ImgScanReport->OnClick = [this](TWindow&) { plblReportClick(); };
  plblReport = pbTopScan->Make<TPOLinkLabel>();
  plblReport->SetName("plblReport");
  plblReport->OnClick = [this](TWindow&) { plblReportClick(); };

  PlblBottomTitle = Make<TPOLabel>();
  PlblBottomTitle->SetName("PlblBottomTitle");
  PlblBottomTitle->SetFont(PageFont(10, true, kValueColor));

  vdtDllErrors = Make<TPOVirtualTree>();
  vdtDllErrors->SetName("vdtDllErrors");
  vdtDllErrors->SetColumns({{"", 175}, {"", 140}, {"", 80}, {"", 105}, {"", 100}, {"", 90}});
  vdtDllErrors->SetAutoSizeIndex(4);
  vdtDllErrors->SetHeaderFont(PageFont(8, true));
  vdtDllErrors->OnDrawNode = [this](TPOVirtualTree&, const TVTPaintInfo& info) { vdtDllErrorsDrawNode(info); };
  vdtDllErrors->OnBeforeItemErase = [this](TPOVirtualTree&, PVirtualNode node, const RECT&, TColor& color) {
    const TDllErrorInfo* info = RowData(node);
    if (info && info->IsFather) color = kGroupRowColor;
  };

  pblBottomConent = Make<TPOLabel>();
  pblBottomConent->SetName("pblBottomConent");
  pblBottomConent->SetAutoSize(false);
  pblBottomConent->SetWordWrap(true);
  pblBottomConent->SetFont(PageFont(9));
}

void TFormHome::ApplyLanguage(TPOMultiLanguage& Sender) {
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
  for (int c = 1; c <= 5; ++c) vdtDllErrors->SetColumnText(c, headers[c - 1]);
  FitColumnsToTexts();
  pblBottomConent->SetCaption(BottomContentText(t.BottomContent));
  PlblBottomTitle->SetCaption(HomeBottomTitleIsScanning(FHomeCurrentStatus, vdtDllErrors->Visible())
                                  ? t.BottomScaningTitle
                                  : t.BottomNormalTitle);
  AdjustLayout();
  vdtDllErrors->Invalidate();
  pbTopScan->Invalidate();
}

// Columns at least as wide as their header, and the status column as its
// longest text; the folder column takes what is left.
void TFormHome::FitColumnsToTexts() {
  static constexpr int kColumnWidths[] = {175, 140, 80, 105, 100, 90};
  constexpr int kColumnPadding = 12;
  std::vector<TVirtualTreeColumn>& columns = vdtDllErrors->Columns();
  const TFont cell = PageFont(8);
  for (int c = 1; c <= 5 && c < static_cast<int>(columns.size()); ++c) {
    int width = std::max(kColumnWidths[c], static_cast<int>(MeasureText(columns[c].Text, vdtDllErrors->HeaderFont()).cx) +
                                               kColumnPadding);
    if (c == 5)
      for (const std::string& status : {FHomeContentInfo.Fixing + "100%", FHomeContentInfo.FixFailed})
        width = std::max(width, static_cast<int>(MeasureText(status, cell).cx) + kColumnPadding);
    columns[c].Width = width;
    columns[c].MinWidth = std::max(columns[c].MinWidth, width);
  }
  vdtDllErrors->Invalidate();
}

void TFormHome::AdjustLayout() {
  if (!pbTopScan) return;
  const int w = std::max(ClientWidth(), 400);
  const int h = std::max(ClientHeight(), kTopHeight + 100);
  pbTopScan->SetBounds(0, 0, w, kTopHeight);
  UpdateTopBackground();
  pbScore->SetBounds(w - kGaugeSize - 15, 5, kGaugeSize, kGaugeSize);

  for (TPNGButton* button : {pBtnStartScan, pBtnFixErrors, pBtnReScan, pbtnStop, pBtnCacelFix})
    button->SetWidth(button->WidthForCaption(kButtonPadding));
  pBtnStartScan->SetBounds(kLabelsLeft, 100, pBtnStartScan->Width(), pBtnStartScan->Height());
  pBtnFixErrors->SetBounds(kLabelsLeft, kButtonTop, pBtnFixErrors->Width(), pBtnFixErrors->Height());
  pBtnReScan->SetBounds(pBtnFixErrors->Left() + pBtnFixErrors->Width() + 12, kButtonTop, pBtnReScan->Width(),
                        pBtnReScan->Height());
  const int besideBar = kBarLeft + ProgressBarWidth() + 15;
  pbtnStop->SetBounds(besideBar, kButtonTop, pbtnStop->Width(), pbtnStop->Height());
  pBtnCacelFix->SetBounds(besideBar, kButtonTop, pBtnCacelFix->Width(), pBtnCacelFix->Height());

  ImgScanReport->SetBounds(kLabelsLeft, kReportTop, 16, 16);
  plblReport->SetLeft(kLabelsLeft + 22);
  plblReport->SetTop(kReportTop + (16 - plblReport->Height()) / 2);

  PlblBottomTitle->SetBounds(12, kTopHeight + 6, w - 24, PlblBottomTitle->Height());
  const int listTop = kTopHeight + 30;
  vdtDllErrors->SetBounds(10, listTop, w - 20, h - listTop - 10);
  pblBottomConent->SetBounds(14, listTop + 4, w - 28, h - listTop - 14);
}

int TFormHome::ProgressBarWidth() const { return std::max(pbTopScan->Width(), 0) * 287 / 713; }

// --- state ---------------------------------------------------------------------------------

void TFormHome::SetHomeCurrentStatus(THomeCurrentStatus value) {
  const THomeCurrentStatus old = FHomeCurrentStatus;
  FHomeCurrentStatus = value;
  if ((value == hcsInit || value == hcsScaning) && value != old) ResetHomePage();
  ApplyVisibility();
}

void TFormHome::ApplyVisibility() {
  if (!pbTopScan) return;
  THomeViewInput in;
  in.Status = FHomeCurrentStatus;
  in.TotalErrorFiles = FTotalErrorFiles;
  in.RecentFullScan = IsRecentFullScan();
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
  if (value == FHomeScanResult) return;
  FHomeScanResult = value;
  ResultColors(value, FHomeScanFromColor, FHomeScanToColor);
  UpdateTopBackground();
  if (pbTopScan && !FScanListHeld) pbTopScan->Invalidate();
}

void TFormHome::SetHomeFixProcess(double value) {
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
  FErrorFilesText = value == 0 ? std::string() : std::to_string(value);
  if (FScanListHeld) {
    FScanGaugeChanged = true;  // painted with the scan's next tick
    return;
  }
  if (pbScore) pbScore->Invalidate();
  if (pbTopScan) pbTopScan->Invalidate();
}

void TFormHome::ResetHomePage() {
  FGroups.Clear();
  vdtDllErrors->Clear();
  FCurrentFixingNode = nullptr;
  FDllScan->SetStop(false);
  FHomeScanProcess = 0;
  SetHomeFixProcess(0);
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
  if (IsRecentFullScan() && IniOptions().HomeScanTotalFiles() > 0) {
    LoadHomeData();
    // The count follows the list that could be read: a lost or damaged list
    // shows the plain start, not a count with nothing to repair.
    SetTotalErrorFiles(FileRowCount(vdtDllErrors->Model()));
  } else {
    SetTotalErrorFiles(0);
    FPointerAngle = 15;
  }
  SetHomeCurrentStatus(hcsNone);
}

void TFormHome::LoadHomeData() {
  if (!IsRecentFullScan() || !RedirFileExists(HomeDataFileName())) return;
  std::vector<TDllErrorInfo> rows;
  try {
    if (!DecodeHomeData(ReadFileBytes(HomeDataFileName()), rows)) return;
  } catch (...) {
    return;  // unreadable: no saved list
  }
  vdtDllErrors->BeginUpdate();
  vdtDllErrors->Clear();
  LoadErrorRows(*vdtDllErrors, FGroups, rows);
  vdtDllErrors->EndUpdate();
}

void TFormHome::SaveHomeData() {
  try {
    ReplaceFileBytes(HomeDataFileName(), EncodeHomeData(ErrorListRows(vdtDllErrors->Model())));
  } catch (...) {
    // The list is only lost for the next start.
  }
}

void TFormHome::SaveSettings() {
  try {
    IniOptions().SaveSettings();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TFormHome::ExecuteCommand(WORD ACmd) {
  if (ACmd == 1 && FHomeCurrentStatus != hcsScaning && FHomeCurrentStatus != hcsFixing) pBtnStartScanClick();
}

void TFormHome::FormDestroy() {
  TFormBase::FormDestroy();
  FStopScan = true;
  FStopFix = true;
  if (FDllScan) FDllScan->SetStop(true);
  StopTransferAndDiscard();
}

// Also on the program's close, which ends the process right afterwards:
// no half-written file may stay beside a system file.
void TFormHome::StopTransferAndDiscard() {
  constexpr DWORD kStopWaitMs = 10000;
  if (FCurDownloadThread) {
    FCurDownloadThread->SetStatus(tsStoping);
    FCurDownloadThread->WaitFor(kStopWaitMs);
  }
  if (FReceivingPath.empty()) return;
  try {
    DiscardReceivedFile(FReceivingPath);
  } catch (...) {
    // Removed the next time this file is repaired.
  }
}

// --- scan ----------------------------------------------------------------------------------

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

// Everything a scan shows is painted here, at most every 30 ms: the bar,
// the path, the count, the gauge and the rows found meanwhile (the list is
// held in an update between ticks). Messages are processed by the walk
// itself every few milliseconds, so the page answers all the time.
void TFormHome::OnScanProc(double percent) {
  SetHomeScanProcess(percent);
  const uint32_t now = GetTickCount();
  if (now - FTickCount < kRepaintEveryMs) return;
  FTickCount = now;
  ShowScanFindings();
  pbTopScan->Repaint();
  if (FScanGaugeChanged) {
    FScanGaugeChanged = false;
    pbScore->Repaint();
  }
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

// --- repair --------------------------------------------------------------------------------

TDllErrorInfo* TFormHome::RowData(PVirtualNode row) const {
  return vdtDllErrors ? vdtDllErrors->GetNodeData<TDllErrorInfo>(row) : nullptr;
}

void TFormHome::pBtnFixErrorsClick() {
  const TBusyScope busy(*this);
  if (busy.Nested()) return;
  std::exception_ptr error;
  try {
    EnableMainMenu(false);
    FFixedErrorFiles = 0;
    FRepairedFiles = 0;
    FFixResultText.clear();
    FScanNotPossible = false;
    SetHomeFixProcess(0);
    FStopFix = false;
    FNeedFixedTotalFiles = FTotalErrorFiles;
    SetHomeCurrentStatus(hcsFixing);
    pbTopScan->Repaint();
    ProcessMessages();
    if (!busy.Alive()) return;
    SetFileRowsStatus(vdtDllErrors->Model(), dlsFixInit);
    while (!FStopFix && FixNextFile())
      if (!busy.Alive()) return;
  } catch (...) {
    error = std::current_exception();
  }
  if (!busy.Alive()) return;
  FCurrentFixingNode = nullptr;
  SaveSettings();
  EnableMainMenu(true);
  SetHomeCurrentStatus(FileRowCount(vdtDllErrors->Model()) > 0 ? hcsScanStop : hcsInit);
  // After the state: entering hcsInit resets the page.
  FFixResultText = FormatText(FHomeContentInfo.FixResult,
                              {std::to_string(FRepairedFiles), std::to_string(FNeedFixedTotalFiles)});
  pbTopScan->Invalidate();
  if (error) std::rethrow_exception(error);
}

void TFormHome::pBtnCacelFixClick() {
  if (FCurDownloadThread) FCurDownloadThread->SetStatus(tsStoping);
  FStopFix = true;
  SetHomeCurrentStatus(hcsScanFinished);
  pbTopScan->Invalidate();
}

bool TFormHome::FixNextFile() {
  PVirtualNode row = FirstPendingFileRow(vdtDllErrors->Model());
  if (!row) {
    FCurDownloadThread.reset();
    SetHomeCurrentStatus(hcsFixFinished);
    return false;
  }
  SetHomeCurrentStatus(hcsFixing);
  FCurrentFixingNode = row;
  FCurDownloadThread.reset();
  RepairRow(row);
  return true;
}

void TFormHome::RepairRow(PVirtualNode row) {
  const TDllErrorInfo file = *RowData(row);
  const std::string target = HomeTargetPath(GetWindowsFolder(), file);
  const std::string url = HomeDownloadUrl(AppCongfig().FileServer(), FSystemInfo, file);
  const std::string receiving = HomeReceivingPath(target);
  // One left by a crash or a power loss during an earlier repair.
  DiscardReceivedFile(receiving);
  const int32_t size = GetRemoteFileSize(url);
  if (size == 0) {
    MarkRowFailed(row);
    return;
  }
  if (!PrepareTargetFolder(target)) {
    // No place for the file: it went on the skip list and counts as dealt with.
    RowRepaired(row, false);
    return;
  }
  // The file arrives under another name beside its place and takes the
  // place only once whole, so a failed or stopped transfer never leaves a
  // partial file where later scans would count the file as present.
  FReceivingPath = receiving;
  FCurDownloadThread = std::make_unique<TDownload>(size, url, receiving);
  TDownload& download = *FCurDownloadThread;
  download.SetNode(row);
  download.OnPercentChange = TPercentChangeEvent::Bind<&TFormHome::OnFixPercentChange>(this);
  RowData(row)->DownLoadInfo.Status = dlsPlaying;
  vdtDllErrors->RepaintNode(row);
  vdtDllErrors->ScrollIntoView(row);
  download.Resume();
  WaitWithMessages(download.Handle());
  if (Retired()) {
    // Switched away meanwhile: the stopped transfer's bytes go, nothing is placed.
    DiscardReceivedFile(receiving);
    return;
  }

  TDllErrorInfo* info = RowData(row);
  const bool failedInTransfer = info->DownLoadInfo.Status == dlsFailer;
  if (!failedInTransfer && TransferComplete(download, size) && PlaceReceivedFile(receiving, target)) {
    FReceivingPath.clear();
    RowRepaired(row, true);
    return;
  }
  DiscardReceivedFile(receiving);
  FReceivingPath.clear();
  if (!failedInTransfer) MarkRowFailed(row);
}

std::string TFormHome::RowStatus(PVirtualNode row) const {
  const TDllErrorInfo* info = RowData(row);
  if (!info || info->IsFather) return {};
  return RowStatusText(info->DownLoadInfo, FHomeContentInfo.Fixing, FHomeContentInfo.FixFailed);
}

void TFormHome::MarkRowFailed(PVirtualNode row) {
  TDllErrorInfo* info = RowData(row);
  if (!info) return;
  info->DownLoadInfo.PriorPercent = 0;
  info->DownLoadInfo.CurrentPercent = 0;
  info->DownLoadInfo.Status = dlsFailer;
  ++FFixedErrorFiles;
  IniOptions().SetLastRepairedCount(FRepairedFiles);
  SetHomeFixProcess(FNeedFixedTotalFiles > 0 ? static_cast<double>(FFixedErrorFiles) / FNeedFixedTotalFiles : 1.0);
  vdtDllErrors->RepaintNode(row);
  ProcessMessages();
}

void TFormHome::RowRepaired(PVirtualNode row, bool placed) {
  if (TDllErrorInfo* info = RowData(row)) info->DownLoadInfo.Status = dlsSuccess;
  if (FCurrentFixingNode == row) FCurrentFixingNode = nullptr;
  RemoveRepairedRow(*vdtDllErrors, FGroups, row);
  if (FTotalErrorFiles > 0) SetTotalErrorFiles(FTotalErrorFiles - 1);
  ++FFixedErrorFiles;
  if (placed) ++FRepairedFiles;
  pbScore->Invalidate();
  SetHomeFixProcess(FNeedFixedTotalFiles > 0 ? static_cast<double>(FFixedErrorFiles) / FNeedFixedTotalFiles : 1.0);
  IniOptions().SetconfigLastFixErrorCount(FFixedErrorFiles);
  IniOptions().SetLastRepairedCount(FRepairedFiles);
  IniOptions().SetHomeScanTotalFiles(FTotalErrorFiles);
  SaveHomeData();
  pbTopScan->Invalidate();
  ProcessMessages();
}

void TFormHome::OnFixPercentChange(void* ANode, double APercent) {
  try {
    auto* row = static_cast<PVirtualNode>(ANode);
    TDllErrorInfo* info = RowData(row);
    if (!info) return;
    const int shownBefore = ShownPercent(info->DownLoadInfo);
    if (APercent == -1.0) {
      MarkRowFailed(row);
    } else {
      // 1.0 only says every byte arrived: the row goes once the file is in place.
      info->DownLoadInfo.CurrentPercent = APercent;
      while (!FStopFix && ClimbShownPercent(info->DownLoadInfo)) {
        Sleep(kPercentStepMs);
        ShowFixProgress(row);
        ProcessMessages();
        if (Retired()) return;
      }
    }
    // Most chunks move nothing shown: those are not painted again.
    if (APercent == -1.0 || ShownPercent(info->DownLoadInfo) != shownBefore) ShowFixProgress(row);
    ProcessMessages();
  } catch (...) {
    // Progress is shown as far as it can be; the transfer goes on.
  }
}

void TFormHome::ShowFixProgress(PVirtualNode row) {
  vdtDllErrors->RepaintNode(row);
  // The bar, the Cancel button and the "Fixing" line; the gauge is left alone.
  pbTopScan->InvalidateRect(RECT{0, kBarTop - 6, pbScore->Left(), kTopHeight});
}

// --- painting ------------------------------------------------------------------------------

void TFormHome::UpdateTopBackground() {
  if (!pbTopScan || pbTopScan->Width() <= 0) return;
  FTopBackGraphics = std::make_unique<Gdiplus::Bitmap>(pbTopScan->Width(), kTopHeight, PixelFormat32bppARGB);
  Gdiplus::Graphics canvas(FTopBackGraphics.get());
  FillVerticalGradient(canvas, ToRectF(0, 0, pbTopScan->Width(), kTopHeight), FHomeScanFromColor,
                       FHomeScanToColor);
  DrawLine(canvas, 0, kTopHeight - 1.0f, static_cast<float>(pbTopScan->Width()), kTopHeight - 1.0f, 0xC0C8DB);
}

void TFormHome::pbScorePaint(Gdiplus::Graphics& canvas) {
  DrawPicture(canvas, FScoreObject.get(), 0, 0);
  if (!HomeGaugeShowsResult(FHomeCurrentStatus, IsRecentFullScan())) return;
  const float w = static_cast<float>(pbScore->Width());
  const float h = static_cast<float>(pbScore->Height());
  if (FTotalErrorFiles > 0) {
    TTextFormat format;
    format.Horz = THorzAlign::Center;
    format.Vert = TVertAlign::Bottom;
    DrawText(canvas, std::to_string(FTotalErrorFiles), PageFont(40, true, GaugeCountColor(FHomeScanResult)),
             Gdiplus::RectF(0, 0, w, h), format);
  }
  if (FPointerPicture) {
    const Gdiplus::GraphicsState state = canvas.Save();
    canvas.TranslateTransform(w / 2, h / 2);
    canvas.RotateTransform(FPointerAngle);
    const float pw = static_cast<float>(FPointerPicture->GetWidth());
    const float ph = static_cast<float>(FPointerPicture->GetHeight());
    canvas.DrawImage(FPointerPicture.get(), -pw / 2, -ph / 2, pw, ph);
    canvas.Restore(state);
  }
}

void TFormHome::PaintProgressBar(Gdiplus::Graphics& canvas, double fraction) {
  const int width = ProgressBarWidth();
  const Gdiplus::RectF bar = ToRectF(kBarLeft, kBarTop, width, kBarHeight);
  if (FProcessBackPicture)
    DrawPictureStretched(canvas, FProcessBackPicture.get(), bar);
  else
    FrameRoundRect(canvas, bar, 3, 0xC0C8DB);
  const double done = std::clamp(fraction, 0.0, 1.0);
  const int filled = static_cast<int>((width - 4) * done);
  if (filled <= 0) return;
  const Gdiplus::RectF fill = ToRectF(kBarLeft + 2, kBarTop + 2, filled, kBarHeight - 3);
  if (FProcessPicture)
    DrawPictureStretched(canvas, FProcessPicture.get(), fill);
  else
    FillRect(canvas, fill, 0x58A218);
}

void TFormHome::PaintLabelGroup(Gdiplus::Graphics& canvas) {
  const THomeContentInfo& t = FHomeContentInfo;
  const TFont caption = PageFont(10, true);
  const struct {
    const std::string& label;
    const std::string& value;
    TColor color;
  } lines[] = {
      {t.PoLabel1Caption, FErrorFilesText, GaugeCountColor(FHomeScanResult)},
      {t.PoLabel3Caption, FSystemText, kValueColor},
      {t.PoLabel9Caption, FTotalDllFilesText, kValueColor},
  };
  // The value follows its caption at the caption's measured width, so every
  // language lines up without a table of widths.
  int y = 22;
  const int right = pbScore->Left() - 10;
  for (const auto& line : lines) {
    const SIZE size = MeasureText(canvas, line.label, caption);
    DrawTextAt(canvas, line.label, caption, kLabelsLeft, static_cast<float>(y));
    const float x = static_cast<float>(kLabelsLeft + size.cx + 6);
    TTextFormat format;
    format.Ellipsis = true;
    format.Vert = TVertAlign::Center;
    // A long value (an edition with its service pack) takes a smaller font
    // before it would be cut.
    TFont valueFont = caption.WithColor(line.color);
    if (MeasureText(canvas, line.value, valueFont).cx > right - x) valueFont.Size = 8;
    DrawText(canvas, line.value, valueFont,
             Gdiplus::RectF(x, static_cast<float>(y), std::max(0.0f, right - x), static_cast<float>(size.cy + 2)),
             format);
    y += 24;
  }
}

void TFormHome::pbTopScanPaint(Gdiplus::Graphics& canvas) {
  if (FTopBackGraphics) canvas.DrawImage(FTopBackGraphics.get(), 0, 0);
  PaintLabelGroup(canvas);
  const THomeContentInfo& t = FHomeContentInfo;
  const int right = pbScore->Left() - 10;
  TTextFormat oneLine;
  oneLine.Ellipsis = true;
  if (FHomeCurrentStatus == hcsScaning) {
    PaintProgressBar(canvas, FHomeScanProcess);
    const TFont font = PageFont(8);
    const SIZE size = MeasureText(canvas, t.lblCurScanPathDesCaption, font);
    DrawTextAt(canvas, t.lblCurScanPathDesCaption, font, kLabelsLeft, 110);
    const float x = static_cast<float>(kLabelsLeft + size.cx + 4);
    DrawText(canvas, FScanPathText, font, Gdiplus::RectF(x, 110, std::max(0.0f, right - x), 16), oneLine);
  } else if (FHomeCurrentStatus == hcsFixing) {
    PaintProgressBar(canvas, FHomeFixProcess);
    if (const TDllErrorInfo* info = RowData(FCurrentFixingNode)) {
      const std::string text = t.Fixing + " " + info->FileName + " - " +
                               std::to_string(ShownPercent(info->DownLoadInfo)) + "%";
      DrawText(canvas, text, PageFont(8), Gdiplus::RectF(10, kTopHeight - 25.0f, right - 10.0f, 16), oneLine);
    }
  }
  // The outcome line: what a repair restored, or that a scan could not be made.
  const Gdiplus::RectF outcome = OutcomeLineBox();
  if (!FFixResultText.empty() && FHomeCurrentStatus != hcsFixing) {
    DrawText(canvas, FFixResultText, OutcomeFont(false), outcome, oneLine);
  } else if (FScanNotPossible && FHomeCurrentStatus != hcsScaning && FHomeCurrentStatus != hcsFixing) {
    TTextFormat wrap;
    wrap.WordWrap = true;
    DrawText(canvas, t.ScanNotPossible, OutcomeFont(true), outcome, wrap);
  }
  if (pBtnStartScan->Visible()) {
    TTextFormat wrap;
    wrap.WordWrap = true;
    DrawText(canvas, t.pBtnStartScanDescription, DescriptionFont(), DescriptionBox(), wrap);
  }
}

// Right of the report link (or where it would be) down to the top area's
// bottom edge, as far as the gauge.
Gdiplus::RectF TFormHome::OutcomeLineBox() const {
  const int left = plblReport->Visible() ? plblReport->Left() + plblReport->Width() + 20 : kLabelsLeft;
  const int right = pbScore->Left() - 10;
  return Gdiplus::RectF(static_cast<float>(left), kReportTop - 4.0f, static_cast<float>(std::max(0, right - left)),
                        kTopHeight - kReportTop + 2.0f);
}

// Under the Scan button, down to the report link.
Gdiplus::RectF TFormHome::DescriptionBox() const {
  const int top = pBtnStartScan->Top() + pBtnStartScan->Height() + 4;
  return Gdiplus::RectF(kLabelsLeft, static_cast<float>(top), static_cast<float>(pbScore->Left() - 10 - kLabelsLeft),
                        static_cast<float>(kReportTop - 2 - top));
}

TFont TFormHome::DescriptionFont() const { return PageFont(8); }

TFont TFormHome::OutcomeFont(bool warning) const {
  return PageFont(8, true, warning ? GaugeCountColor(hsrLow) : kValueColor);
}

void TFormHome::vdtDllErrorsDrawNode(const TVTPaintInfo& paint) {
  const TDllErrorInfo* info = RowData(paint.Node);
  if (!info) return;
  const RECT& r = paint.ContentRect;
  const Gdiplus::RectF box = ToRectF(r.left + 2, r.top, r.right - r.left - 6, r.bottom - r.top);
  TTextFormat format;
  format.Vert = TVertAlign::Center;
  format.Ellipsis = true;
  if (info->IsFather) {
    if (paint.Column == 0)
      DrawText(paint.Canvas, KindCaption(FHomeContentInfo, info->FileType), PageFont(8, true, kValueColor), box,
               format);
    return;
  }
  std::string text;
  switch (paint.Column) {
    case 0:
      if (FErrorPicture)
        DrawPicture(paint.Canvas, FErrorPicture.get(), r.left + 2,
                    r.top + (r.bottom - r.top - static_cast<int>(FErrorPicture->GetHeight())) / 2);
      return;
    case 1:
      text = info->FileName;
      break;
    case 2:
      text = FormatFileSize(info->FileSize);
      break;
    case 3:
      text = info->FileVer;
      break;
    case 4:
      text = info->FilePath;
      break;
    case 5:
      text = RowStatusText(info->DownLoadInfo, FHomeContentInfo.Fixing, FHomeContentInfo.FixFailed);
      break;
  }
  DrawText(paint.Canvas, text, PageFont(8), box, format);
}
