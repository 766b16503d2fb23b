#pragma once
// The scanner page (kind mftManualFix): the user picks file kinds, scans the
// Windows folder for missing files of those kinds, sees the findings grouped
// by kind, opens a finding's page on the DLL information site, and hands the
// checked findings to the repair window with Fix All; each file the repair
// window puts in place takes its row off the list. It also carries out the
// summary page's requests (scan, show the findings, repair them).
//
// Everything runs on the user-interface thread. The scan walk processes
// messages and runs under the page's busy scope: Cancel stops it and keeps
// the rows found so far; a page switch meanwhile stops the walk
// (FormDestroy) and frees the page after the handler has returned. The
// rules without the window live in ScanerStatus, ScanerText, ScanHandOver
// and HomeErrorList (the grouped rows).
#include <windows.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "BaseFrm.h"
#include "HomeErrorList.h"
#include "KorvaneClasses.h"
#include "Picture.h"
#include "ScanerStatus.h"
#include "ScanerText.h"
#include "UpdateTask.h"

class TFormDownloader;
class TPNGButton;
class TPOCheckBox;
class TPOLabel;
class TPONotebook;
class TPOPaintBox;
class TPOPanel;
class TPOVirtualTree;
struct TVTPaintInfo;

// Posted by the page to itself: WPARAM 0 runs a scan, 1 shows the findings,
// 2 shows them and runs Fix All.
inline constexpr UINT WM_SCANER_COMMAND = 2026;

class TFormScaner : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormScaner";

  TFormScaner();
  ~TFormScaner() override;

  static TMenuFuncType StaticFuncType() { return mftManualFix; }
  static bool StaticAllowDestroy() { return true; }
  static void InitFuncInfo(TFormBase& AForm);
  const TFormBaseClass& ClassType() const override;

  void ApplyLanguage(TPOMultiLanguage& Sender) override;
  void InitStyle() override;
  void AdjustLayout() override;
  void FormDestroy() override;

  // --- what a click does -----------------------------------------------------------
  void btnStartScanClick();
  void pBtnCancelScanClick();
  void pBtnFixAllClick();
  void pbtnReturnClick();
  void pbtnReturnHomeClick();
  void pBtnSubmitClick();
  // The "More Information" cell of a finding row.
  void MoreInfoClick(PVirtualNode row);

  // --- state, for the tests and the main window -------------------------------------------
  TRunStatus CurRunStatus() const { return FCurRunStatus; }
  TScanerPage Page() const { return FPage; }
  int DllErrorNum() const { return FDllErrorNum; }
  void ShowPage(TScanerPage page);
  // The address MoreInfoClick opens for a row.
  std::string MoreInfoAddress(PVirtualNode row) const;
  // The list Fix All hands over: every checked finding row, in list order.
  TSoftUpdateDetailList CheckedFindings() const;

  TPOCheckBox& SelectAllBox() const { return *pcbSelectAll; }
  TPOCheckBox& KindBox(int i) const { return *FArrCheckBoxScanType[i]; }
  TPNGButton& StartScanButton() const { return *btnStartScan; }
  TPNGButton& CancelScanButton() const { return *pBtnCancelScan; }
  TPNGButton& FixAllButton() const { return *pBtnFixAll; }
  TPNGButton& ReturnButton() const { return *pbtnReturn; }
  TPNGButton& ReturnHomeButton() const { return *pbtnReturnHome; }
  TPNGButton& SubmitButton() const { return *pBtnSubmit; }
  TPOVirtualTree& ErrorList() const { return *vdtDllErrors; }
  TKorvane& ScanEngine() const { return *FDllScan; }
  const TScanerInfo& ScanerInfo() const { return FScanerInfo; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(Gdiplus::Graphics& canvas) override;

 private:
  void CreateControls();
  void CreateInitPage();
  void CreateScaningPage();
  void CreateNoResultPage();
  void CreateHaveProblemPage();
  void KindBoxClick(int tag);
  // Runs one walk over the kinds; false when the page was asked to go meanwhile.
  bool RunScan(TFileTypes kinds);
  void RunRequest(TScanerRequest request);
  void FileRepaired(uintptr_t handOverId);
  void UpdateCountLabels();
  TDllErrorInfo* RowData(PVirtualNode row) const;

  void OnScanError(const TDllErrorInfo& file);
  void OnScanFile(const std::string& path);
  void OnScanProc(double percent);

  void pbTitlePaint(Gdiplus::Graphics& canvas);
  void pbInitPaint(Gdiplus::Graphics& canvas);
  void pbScanProcessPaint(Gdiplus::Graphics& canvas);
  void pbResultPaint(TPOPaintBox& box, Gdiplus::Graphics& canvas);
  void vdtDllErrorsDrawNode(const TVTPaintInfo& info);
  void vdtDllErrorsMouseDown(int x, int y);
  void vdtDllErrorsMouseMove(int x, int y);

  TScanerInfo FScanerInfo;
  std::array<TPOCheckBox*, 5> FArrCheckBoxScanType{};
  bool FMouseCheckBoxClick = false;
  std::unique_ptr<TKorvane> FDllScan;
  uint64_t FStartTick = 0;  // FStartTime, as a tick count for the elapsed time
  TRunStatus FCurRunStatus = ssNone;
  double FCurProcess = 0;
  TScanerPage FPage = spInit;
  int FDllErrorNum = 0;
  THomeGroups FGroups;  // FDllNodep ... FSysNodep
  uint32_t FTickCount = 0;
  // Rows handed to the repair window by the id their record carries back.
  std::map<uintptr_t, PVirtualNode> FHandedOver;
  uintptr_t FNextHandOverId = 1;

  TPicture FScanProcessPng;
  TPicture FScanProcessBGPNG;
  TPicture FScanLogo;
  TPicture FProblemLogo;
  TPicture FErrorLogo;
  TPicture FInitPicture;

  TPOPaintBox* pbTitle = nullptr;
  TPONotebook* nbMain = nullptr;
  TPOPaintBox* pbInit = nullptr;
  TPOCheckBox* pcbSelectAll = nullptr;
  TPNGButton* btnStartScan = nullptr;
  TPOLabel* lblStartScan = nullptr;
  TPOPaintBox* pbScaning = nullptr;
  TPOPaintBox* pbScanProcess = nullptr;
  TPOLabel* plblScanStatus = nullptr;
  TPOLabel* plblScanCount = nullptr;
  TPOLabel* plblScanTime = nullptr;
  TPOLabel* plblScanPath = nullptr;
  TPNGButton* pBtnCancelScan = nullptr;
  TPOPaintBox* pbNoResult = nullptr;
  TPOLabel* plblDllProblemDes = nullptr;
  TPOLabel* plblDllProblemContent = nullptr;
  TPOLabel* plblNoProblem2Title = nullptr;
  TPOLabel* plblNoProblem2Content = nullptr;
  TPNGButton* pbtnReturn = nullptr;
  TPOPaintBox* pbHaveProblem = nullptr;
  TPOLabel* plblErrorsDes = nullptr;
  TPOLabel* plblErrorsContent = nullptr;
  TPOLabel* plblErrorsCount = nullptr;
  TPNGButton* pbtnReturnHome = nullptr;
  TPNGButton* pBtnSubmit = nullptr;
  TPNGButton* pBtnFixAll = nullptr;
  TPOVirtualTree* vdtDllErrors = nullptr;
};
