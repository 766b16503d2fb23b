#pragma once
// The home page: one button scans every system file kind against the
// reference library, lists what is missing grouped by kind with a gauge of
// the system's health, writes the HTML report, and one button repairs every
// listed file from the file-download server. The last full scan's list is
// kept in "Home.dat" and shown again for seven days.
//
// Everything runs on the user-interface thread; the scan walk and the
// download wait process window messages, so Stop and Cancel work while they
// run. Both hold the page's busy scope: no second one starts from those
// messages, and a page switch meanwhile stops the walk or the transfer
// (FormDestroy), removes the stopped transfer's partial file and frees the
// page once the handler has returned. The rules without the window live in
// HomeStatus, HomeErrorList, HomeRepairRules, HomeDataFile and ScanReport.
//
// The class is written in four files: HomeFrm.cpp (controls, layout, state
// and saving), HomeScan.cpp (the scan and its report), HomeRepair.cpp (the
// repair) and HomePaint.cpp (the painters); HomeLayout.h holds what they share.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "BaseFrm.h"
#include "HomeContent.h"
#include "HomeErrorList.h"
#include "HomeStatus.h"
#include "KorvaneClasses.h"
#include "PNGButton.h"

class TDownload;
class TPOLabel;
class TPOLinkLabel;
class TPOPaintBox;
class TPOVirtualTree;
struct TVTPaintInfo;

class TFormHome : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormHome";

  TFormHome();
  ~TFormHome() override;

  static TMenuFuncType StaticFuncType() { return mftHome; }
  static bool StaticAllowDestroy() { return true; }
  const TFormBaseClass& ClassType() const override;

  void ApplyLanguage(TPOMultiLanguage& Sender) override;
  void InitStyle() override;
  void AdjustLayout() override;
  // Command 1 starts a scan unless one is running or a repair is.
  void ExecuteCommand(WORD ACmd) override;
  void FormDestroy() override;

  // --- what a click does -----------------------------------------------------------
  void pBtnStartScanClick();
  void pbtnStopClick();
  void pBtnReScanClick();
  void pBtnFixErrorsClick();
  void pBtnCacelFixClick();
  void plblReportClick();

  // --- state ---------------------------------------------------------------------------
  THomeCurrentStatus HomeCurrentStatus() const { return FHomeCurrentStatus; }
  // Applies the state rules and the visibility table, also for the same value.
  void SetHomeCurrentStatus(THomeCurrentStatus value);
  THomeScanResult HomeScanResult() const { return FHomeScanResult; }
  void SetHomeScanResult(THomeScanResult value);
  double HomeScanProcess() const { return FHomeScanProcess; }
  void SetHomeScanProcess(double value) { FHomeScanProcess = value; }
  double HomeFixProcess() const { return FHomeFixProcess; }
  void SetHomeFixProcess(double value);
  int TotalErrorFiles() const { return FTotalErrorFiles; }
  void SetTotalErrorFiles(int value);
  float PointerAngle() const { return FPointerAngle; }
  // The count shown in the gauge's label group: empty for none.
  const std::string& ErrorFilesText() const { return FErrorFilesText; }
  const THomeContentInfo& HomeContentInfo() const { return FHomeContentInfo; }
  // The last scan could not be made (no library that could be read); the
  // page says so until the next scan.
  bool ScanNotPossible() const { return FScanNotPossible; }
  // What the last repair restored, shown once it ended; empty before.
  const std::string& FixResultText() const { return FFixResultText; }
  // The status column of a row as drawn.
  std::string RowStatus(PVirtualNode row) const;

  // --- parts, for the main window's keyboard and for tests -------------------------------
  TPOVirtualTree& ErrorList() const { return *vdtDllErrors; }
  TPNGButton& StartScanButton() const { return *pBtnStartScan; }
  TPNGButton& StopButton() const { return *pbtnStop; }
  TPNGButton& ReScanButton() const { return *pBtnReScan; }
  TPNGButton& FixErrorsButton() const { return *pBtnFixErrors; }
  TPNGButton& CancelFixButton() const { return *pBtnCacelFix; }
  TPOLinkLabel& ReportLink() const { return *plblReport; }
  TPOPaintBox& ScoreBox() const { return *pbScore; }
  TPOPaintBox& TopArea() const { return *pbTopScan; }
  TKorvane& ScanEngine() const { return *FDllScan; }

  // Where the page draws its texts that have no control of their own, and in
  // which font: what the language-fit check measures.
  Gdiplus::RectF DescriptionBox() const;  // pBtnStartScanDescription
  TFont DescriptionFont() const;
  Gdiplus::RectF OutcomeLineBox() const;  // FixResult, ScanNotPossible
  TFont OutcomeFont(bool warning) const;
  TFont NoticeFont() const;  // ScanNotPossible: smaller where it would not fit in two lines

  // Application folder + "Home.dat" and + "ScanReport.htm".
  static std::string HomeDataFileName();
  static std::string ScanReportFileName();

 protected:
  void FormCreate() override;
  void FormShow() override;
  void Paint(Gdiplus::Graphics& canvas) override {}

 private:
  void CreateControls();

  // Removes the file a stopped transfer was writing, if any.
  void DiscardUnplacedFile();
  void ResetHomePage();
  // The saved result of a recent full scan, or the plain start; state hcsNone.
  void ShowSavedResult();
  void ScanNotMade(TDateTime previousScanDate);
  void ApplyVisibility();
  bool IsRecentFullScan() const;
  void LoadHomeData();
  void SaveHomeData();
  void WriteScanReport();
  void SaveSettings();

  // Scan events.
  void OnScanProc(double percent);
  void OnScanError(const TDllErrorInfo& file);
  void OnScanFile(const std::string& path);
  void ShowScanFindings();

  // Repair.
  bool FixNextFile();
  void RepairRow(PVirtualNode row);
  void MarkRowFailed(PVirtualNode row);
  // placed: the file is in place (not only put on the skip list).
  void RowRepaired(PVirtualNode row, bool placed);
  void OnFixPercentChange(void* ANode, double APercent);
  void ShowFixProgress(PVirtualNode row);
  TDllErrorInfo* RowData(PVirtualNode row) const;

  // Painting.
  void pbScorePaint(Gdiplus::Graphics& canvas);
  void pbTopScanPaint(Gdiplus::Graphics& canvas);
  void PaintProgressBar(Gdiplus::Graphics& canvas, double fraction);
  void PaintLabelGroup(Gdiplus::Graphics& canvas);
  void vdtDllErrorsDrawNode(const TVTPaintInfo& info);
  void PaintGroupCaption(TPOVirtualTree& tree, Gdiplus::Graphics& canvas, PVirtualNode row, const RECT& rowRect);
  void UpdateTopBackground();
  int ProgressBarWidth() const;
  // Where a scan's path line and bar are drawn: all that moves between the
  // count's updates.
  RECT ScanProgressRect() const;
  void FitColumnsToTexts();

  // Controls, owned by the window tree.
  TPOPaintBox* pbTopScan = nullptr;
  TPOPaintBox* pbScore = nullptr;
  TPNGButton* pBtnStartScan = nullptr;
  TPNGButton* pbtnStop = nullptr;
  TPNGButton* pBtnReScan = nullptr;
  TPNGButton* pBtnFixErrors = nullptr;
  TPNGButton* pBtnCacelFix = nullptr;
  TPOLinkLabel* plblReport = nullptr;
  TPOPaintBox* ImgScanReport = nullptr;
  TPOVirtualTree* vdtDllErrors = nullptr;
  TPOLabel* PlblBottomTitle = nullptr;
  TPOLabel* pblBottomConent = nullptr;

  std::unique_ptr<Gdiplus::Bitmap> FTopBackGraphics;
  THomeCurrentStatus FHomeCurrentStatus = hcsNone;
  TColor FHomeScanFromColor = 0;
  TColor FHomeScanToColor = 0;
  THomeScanResult FHomeScanResult = hsrNone;
  TPicture FScoreObject;
  TPicture FPointerPicture;
  TPicture FErrorPicture;
  TPicture FReportPicture;
  TPicture FProcessPicture;
  TPicture FProcessBackPicture;
  float FPointerAngle = 15;
  double FHomeScanProcess = 0;
  double FHomeFixProcess = 0;
  std::string FSystemInfo;
  std::unique_ptr<TKorvane> FDllScan;
  THomeGroups FGroups;  // FDllNodep ... FFonNodep
  bool FStopScan = false;
  bool FStopFix = false;
  int FTotalErrorFiles = 0;
  std::unique_ptr<TDownload> FCurDownloadThread;
  std::string FReceivingPath;  // the file FCurDownloadThread writes, until placed or removed
  int FFixedErrorFiles = 0;
  int FNeedFixedTotalFiles = 0;
  int FRepairedFiles = 0;       // files the running repair put in place
  std::string FFixResultText;  // "Repaired: n of m files" once a repair ended
  THomeContentInfo FHomeContentInfo;
  uint32_t FTickCount = 0;
  std::optional<TProcStatus> FScanEnd;  // how the engine said the walk ended
  bool FScanNotPossible = false;
  // While a scan runs, the list is held in an update and the gauge waits:
  // both are shown at the scan's ticks.
  bool FScanListHeld = false;
  bool FScanGaugeChanged = false;
  bool FScanColoursChanged = false;  // the top area's background, under every child
  uint32_t FListTickCount = 0;
  PVirtualNode FLastFoundRow = nullptr;
  PVirtualNode FCurrentFixingNode = nullptr;

  // Texts of the label group drawn onto the top area.
  std::string FErrorFilesText;     // plblErrorFiles
  std::string FSystemText;         // plblSystem
  std::string FTotalDllFilesText;  // plblTotalDllFiles
  std::string FScanPathText;       // lblScanPath
};
