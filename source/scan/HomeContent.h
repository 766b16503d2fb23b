#pragma once
// The home page's language texts: one field per text, each looked up in
// section "TFormHome" under the field's own name.
#include <string>

#include "SystemTypes.h"

class TPOMultiLanguage;

struct THomeContentInfo {
  std::string PoLabel1Caption;
  std::string PoLabel3Caption;
  std::string PoLabel9Caption;
  std::string pBtnStartScanCaption;
  std::string pBtnReScanCaption;
  std::string pBtnFixErrorsCaption;
  std::string pbtnStopCaption;
  std::string pBtnCacelFixCaption;
  std::string plblReportCaption;
  std::string lblCurScanPathDesCaption;
  std::string vdtDllErrorsHeader1;
  std::string vdtDllErrorsHeader2;
  std::string vdtDllErrorsHeader3;
  std::string vdtDllErrorsHeader4;
  std::string vdtDllErrorsHeader5;
  std::string LastFullScanTime;
  std::string Fixing;
  std::string Description1;
  std::string DLLFilesFixerHead;
  std::string DLLFilesFixerContent;
  std::string EXEFilesFixerHead;
  std::string EXEFilesFixerContent;
  std::string SYSFilesFixerHead;
  std::string SYSFilesFixerContent;
  std::string BottomNormalTitle;
  std::string BottomScaningTitle;
  std::string BottomContent;
  std::string DLLfiles;
  std::string Drvfiles;
  std::string Fonfiles;
  std::string Exefiles;
  std::string Sysfiles;
  std::string pBtnStartScanDescription;
  // Beyond the original page: a scan that could not be made, a row whose
  // repair failed, and the count a repair restored ("%d of %d").
  std::string ScanNotPossible;
  std::string FixFailed;
  std::string FixResult;
};

inline constexpr char kHomeSection[] = "TFormHome";

// Fills every field, in declaration order.
void LoadHomeContentInfo(const TPOMultiLanguage& language, THomeContentInfo& info);

// The caption of a kind's group and report section; empty for other kinds.
const std::string& KindCaption(const THomeContentInfo& info, TFileType kind);

// The bottom text as shown: every "#13#10" of the text becomes two line breaks.
std::string BottomContentText(const std::string& text);
