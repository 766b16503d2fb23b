#pragma once
// The scanner page's language texts: section "TFormScaner", one key per
// field, the field's own name.
#include <cstdint>
#include <string>

#include "SystemTypes.h"

class TPOMultiLanguage;

struct TScanerInfo {
  std::string SelectAll;
  std::string ScanTypeNames;  // the five kind captions, comma-separated
  std::string IntroduceHead;
  std::string IntroduceContent;
  std::string SearchDllDes;
  std::string SearchInputTypeDes;
  std::string StartScanDes;
  std::string ScanStatusDes;
  std::string ScanErrorCountDes;   // %d
  std::string ScanElaspedTimeDes;  // %s
  std::string ScanPathDes;         // %s
  std::string NoProblem1Title;
  std::string NoProblem1Content;
  std::string NoProblem2Title;
  std::string NoProblem2Content1;
  std::string NoProblem2Content2;
  std::string NoProblem2Content3;
  std::string NoProblem2Content4;
  std::string NoProblem2Content5;
  std::string NoProblem2Content6;
  std::string NoProblem2Content7;
  std::string NoProblem2Content8;
  std::string HaveErrorsContent;  // %d
  std::string HaveErrorsTitle;
  std::string vdtNodeText_FixAll;
  std::string vdtNodeText_Download;
  std::string vdtNodeText_MoreInfo;
  std::string DLLfiles;
  std::string Drvfiles;
  std::string Fonfiles;
  std::string Exefiles;
  std::string Sysfiles;
  std::string SearchWarning;
  std::string vdtDllErrorsHeader1;
  std::string vdtDllErrorsHeader2;
  std::string vdtDllErrorsHeader3;
  std::string vdtDllErrorsHeader4;
};

inline constexpr char kScanerSection[] = "TFormScaner";

void LoadScanerInfo(const TPOMultiLanguage& language, TScanerInfo& info);

// The group title of a kind; empty for other kinds.
const std::string& ScanerKindTitle(const TScanerInfo& info, TFileType kind);
// The i-th (from 0) caption of ScanTypeNames, trimmed; empty when there are fewer.
std::string ScanTypeName(const TScanerInfo& info, int index);
// NoProblem2Content1..6 joined by a blank line each, then 7 and 8 likewise.
std::string NoProblem2Text(const TScanerInfo& info);
