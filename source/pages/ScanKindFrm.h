#pragma once
// The typed scan pages: one page design that scans for one kind of system
// file (DLL, EXE or SYS, the page's row of ScanKindTable), lists every
// missing file of that kind, writes an HTML report of the list, and hands
// the whole list to the repair window, which counts back here as it puts
// each file in place. Before the first scan and while the repair window
// works, the page shows the kind's error descriptions ("Data\...Error.xml").
//
// Everything runs on the user-interface thread. The scan walk processes
// messages and runs under the page's busy scope; the main menu is off while
// it runs, and a page switch meanwhile stops the walk (FormDestroy) and
// frees the page after the handler has returned. The repair window lives on
// its own in the page area and reaches the page only by posted messages.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BaseFrm.h"
#include "KorvaneClasses.h"
#include "Picture.h"
#include "ScanKindTable.h"
#include "UpdateTask.h"

class TPNGButton;
class TPONotebook;
class TPOPaintBox;
class TPOVirtualTree;
struct TVTPaintInfo;

// The page's texts, section = the page's class name.
struct TScanDLLStrRect {
  std::string Header_Title_Caption;
  std::string Header_Description1_Caption;
  std::string Header_Description2_Caption;
  std::string Header_Description3_Caption;
  std::string Body_ScanResult_Caption;
  std::string Body_FixedResult_Caption;
  std::string Button_Scan_Caption;
  std::string Button_FixAll_Caption;
  std::string Button_Report_Caption;
  std::string Body_Sheet_Info_Header_Caption;
  std::string vdtFiles_Header_Col_0;
  std::string vdtFiles_Header_Col_1;
  std::string vdtFiles_Header_Col_2;
};

class TFormScanKind : public TFormBase {
 public:
  explicit TFormScanKind(const TScanKindInfo& info);
  ~TFormScanKind() override;

  void ApplyLanguage(TPOMultiLanguage& Sender) override;
  void InitStyle() override;
  void AdjustLayout() override;
  void FormDestroy() override;

  void btnScanClick();
  void btnFixAllClick();
  void btnReportClick();

  // --- state and parts, for the tests --------------------------------------------------
  const TScanKindInfo& KindInfo() const { return FInfo; }
  TScanKindStatus TaskStatus() const { return FTaskStatus; }
  uint32_t FoundCount() const { return FFoundCount; }
  uint32_t FixedCount() const { return FFixedCount; }
  const std::vector<TDllErrorRec>& ErrorList() const { return FErrorList; }
  const TScanDLLStrRect& Texts() const { return FScanDLLStr; }
  std::vector<const TSoftUpdateDetailInfo*> Rows() const;
  int HeaderHeight() const;
  std::string ReportFileName() const;
  TPNGButton& ScanButton() const { return *btnScan; }
  TPNGButton& FixAllButton() const { return *btnFixAll; }
  TPNGButton& ReportButton() const { return *btnReport; }
  TPOVirtualTree& FileList() const { return *vdtFiles; }
  TKorvane& ScanEngine() const { return *FKorvane; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(Gdiplus::Graphics& canvas) override;

 private:
  void CreateControls();
  void LoadErrorList();
  void SetTaskStatus(TScanKindStatus status);
  void CreateScanReport();
  void OnScanError(TScanType AScanType, const std::string& AFileName, const std::string& AFilePath,
                   const std::string& AFileVer, int32_t AFileSize, TDateTime ACreationTime);
  void OnScanProc(double percent);

  void pbHeaderPaint(Gdiplus::Graphics& canvas);
  void pbBodyPaint(Gdiplus::Graphics& canvas);
  void pbInfoPaint(Gdiplus::Graphics& canvas);
  void vdtFilesDrawNode(const TVTPaintInfo& info);

  const TScanKindInfo& FInfo;
  std::unique_ptr<TKorvane> FKorvane;
  uint32_t FTickCount = 0;
  uint32_t FFoundCount = 0;
  uint32_t FFixedCount = 0;
  std::vector<TDllErrorRec> FErrorList;
  double FCurProcess = 0;
  TScanKindStatus FTaskStatus = TScanKindStatus::ttNone;
  TScanDLLStrRect FScanDLLStr;
  std::string FLanguageCode;
  TPicture FProcessPng;
  TPicture FProcessBGPng;
  TPicture FHeaderPicture;
  TPicture FLogoPicture;
  std::unique_ptr<Gdiplus::Bitmap> FKindIcon;

  TPOPaintBox* pbHeader = nullptr;
  TPOPaintBox* pbBody = nullptr;
  TPNGButton* btnScan = nullptr;
  TPNGButton* btnFixAll = nullptr;
  TPNGButton* btnReport = nullptr;
  TPONotebook* pgcMain = nullptr;
  TPOPaintBox* pbInfo = nullptr;
  TPOVirtualTree* vdtFiles = nullptr;
};

#define KORVANE_SCAN_KIND_PAGE(Name, Info)                                                \
  class Name : public TFormScanKind {                                                     \
   public:                                                                                \
    static constexpr const char* StaticClassName = #Name;                                 \
    Name() : TFormScanKind(Info) {}                                                       \
    static TMenuFuncType StaticFuncType() { return Info.FuncType; }                       \
    static bool StaticAllowDestroy() { return true; }                                     \
    const TFormBaseClass& ClassType() const override { return FormClass<Name>(); }         \
  }
KORVANE_SCAN_KIND_PAGE(TFormScanDLL, kScanDllInfo);
KORVANE_SCAN_KIND_PAGE(TFormScanEXE, kScanExeInfo);
KORVANE_SCAN_KIND_PAGE(TFormScanSYS, kScanSysInfo);
#undef KORVANE_SCAN_KIND_PAGE
