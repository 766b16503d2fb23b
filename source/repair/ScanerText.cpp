/*
 * Fills TScanerInfo from the "TFormScaner" section through a static table that pairs each key name
 * with its member. It then derives display texts from the loaded fields: a kind's group title, one
 * caption picked out of the comma-separated ScanTypeNames, and the NoProblem2 paragraphs joined
 * into one text.
 */
#include "ScanerText.h"

#include "TextRecord.h"
#include "TextUtils.h"

void LoadScanerInfo(const TPOMultiLanguage& language, TScanerInfo& info) {
// The macro turns the member name into the key, so key and field always match. A new member of
// TScanerInfo is read only once it has an entry in this table.
#define SCANER_TEXT(name) TTextField<TScanerInfo>{#name, &TScanerInfo::name}
  static const TTextField<TScanerInfo> kFields[] = {
      SCANER_TEXT(SelectAll),          SCANER_TEXT(ScanTypeNames),        SCANER_TEXT(IntroduceHead),
      SCANER_TEXT(IntroduceContent),   SCANER_TEXT(SearchDllDes),         SCANER_TEXT(SearchInputTypeDes),
      SCANER_TEXT(StartScanDes),       SCANER_TEXT(ScanStatusDes),        SCANER_TEXT(ScanErrorCountDes),
      SCANER_TEXT(ScanElaspedTimeDes), SCANER_TEXT(ScanPathDes),          SCANER_TEXT(NoProblem1Title),
      SCANER_TEXT(NoProblem1Content),  SCANER_TEXT(NoProblem2Title),      SCANER_TEXT(NoProblem2Content1),
      SCANER_TEXT(NoProblem2Content2), SCANER_TEXT(NoProblem2Content3),   SCANER_TEXT(NoProblem2Content4),
      SCANER_TEXT(NoProblem2Content5), SCANER_TEXT(NoProblem2Content6),   SCANER_TEXT(NoProblem2Content7),
      SCANER_TEXT(NoProblem2Content8), SCANER_TEXT(HaveErrorsContent),    SCANER_TEXT(HaveErrorsTitle),
      SCANER_TEXT(vdtNodeText_FixAll), SCANER_TEXT(vdtNodeText_Download), SCANER_TEXT(vdtNodeText_MoreInfo),
      SCANER_TEXT(DLLfiles),           SCANER_TEXT(Drvfiles),             SCANER_TEXT(Fonfiles),
      SCANER_TEXT(Exefiles),           SCANER_TEXT(Sysfiles),             SCANER_TEXT(SearchWarning),
      SCANER_TEXT(vdtDllErrorsHeader1), SCANER_TEXT(vdtDllErrorsHeader2), SCANER_TEXT(vdtDllErrorsHeader3),
      SCANER_TEXT(vdtDllErrorsHeader4),
  };
#undef SCANER_TEXT
  LoadTextRecord(language, kScanerSection, info, kFields);
}

const std::string& ScanerKindTitle(const TScanerInfo& info, TFileType kind) {
  // The returned value is a reference, so unlisted kinds need an empty string that outlives the
  // call.
  static const std::string kNone;
  switch (kind) {
    case ftDll: return info.DLLfiles;
    case ftDrv: return info.Drvfiles;
    case ftFon: return info.Fonfiles;
    case ftExe: return info.Exefiles;
    case ftSys: return info.Sysfiles;
    default: return kNone;
  }
}

std::string ScanTypeName(const TScanerInfo& info, int index) {
  size_t start = 0;
  // Skips index commas. For "A, B ,C" and index 1, the first comma is found at 1 and start becomes
  // 2. The next comma is at 5, so " B " is cut out and trimmed to "B". A negative index skips
  // nothing and gives the first caption.
  for (int i = 0; i < index; ++i) {
    start = info.ScanTypeNames.find(',', start);
    // There are fewer commas than index, so there is no such caption.
    if (start == std::string::npos) return {};
    ++start;
  }
  const size_t end = info.ScanTypeNames.find(',', start);
  return Trim(info.ScanTypeNames.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

std::string NoProblem2Text(const TScanerInfo& info) {
  const std::string* parts[] = {&info.NoProblem2Content1, &info.NoProblem2Content2, &info.NoProblem2Content3,
                                &info.NoProblem2Content4, &info.NoProblem2Content5, &info.NoProblem2Content6,
                                &info.NoProblem2Content7, &info.NoProblem2Content8};
  std::string text;
  for (const std::string* p : parts) {
    // Empty parts are skipped, and the blank-line separator goes only between filled parts. A
    // missing text therefore leaves no doubled gap.
    if (p->empty()) continue;
    if (!text.empty()) text += "\n\n";
    text += *p;
  }
  return text;
}
