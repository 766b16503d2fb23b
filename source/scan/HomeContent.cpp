/*
 * Fills the home page's text struct from the language table through a static table. Each row pairs
 * a field's name with its member pointer. A kind's caption is picked by switch, and the bottom
 * text has its line-break markers expanded.
 */
#include "HomeContent.h"

#include <utility>

#include "PoMultiLanguage.h"
#include "TextUtils.h"

void LoadHomeContentInfo(const TPOMultiLanguage& language, THomeContentInfo& info) {
  using Field = std::pair<const char*, std::string THomeContentInfo::*>;
// #name turns the field's name into the lookup key, so key and member always match. A field added
// to the struct needs a line in the table, or it is never filled.
#define HOME_TEXT(name) Field{#name, &THomeContentInfo::name}
  static const Field kFields[] = {
      HOME_TEXT(PoLabel1Caption),      HOME_TEXT(PoLabel3Caption),          HOME_TEXT(PoLabel9Caption),
      HOME_TEXT(pBtnStartScanCaption), HOME_TEXT(pBtnReScanCaption),        HOME_TEXT(pBtnFixErrorsCaption),
      HOME_TEXT(pbtnStopCaption),      HOME_TEXT(pBtnCacelFixCaption),      HOME_TEXT(plblReportCaption),
      HOME_TEXT(lblCurScanPathDesCaption), HOME_TEXT(vdtDllErrorsHeader1),  HOME_TEXT(vdtDllErrorsHeader2),
      HOME_TEXT(vdtDllErrorsHeader3),  HOME_TEXT(vdtDllErrorsHeader4),      HOME_TEXT(vdtDllErrorsHeader5),
      HOME_TEXT(LastFullScanTime),     HOME_TEXT(Fixing),                   HOME_TEXT(Description1),
      HOME_TEXT(DLLFilesFixerHead),    HOME_TEXT(DLLFilesFixerContent),     HOME_TEXT(EXEFilesFixerHead),
      HOME_TEXT(EXEFilesFixerContent), HOME_TEXT(SYSFilesFixerHead),        HOME_TEXT(SYSFilesFixerContent),
      HOME_TEXT(BottomNormalTitle),    HOME_TEXT(BottomScaningTitle),       HOME_TEXT(BottomContent),
      HOME_TEXT(DLLfiles),             HOME_TEXT(Drvfiles),                 HOME_TEXT(Fonfiles),
      HOME_TEXT(Exefiles),             HOME_TEXT(Sysfiles),                 HOME_TEXT(pBtnStartScanDescription),
      HOME_TEXT(ScanNotPossible),      HOME_TEXT(FixFailed),                HOME_TEXT(FixResult),
  };
#undef HOME_TEXT
  // Each lookup overwrites the field with whatever LanguageItems returns for that key.
  for (const auto& [key, field] : kFields) info.*field = language.LanguageItems(kHomeSection, key);
}

const std::string& KindCaption(const THomeContentInfo& info, TFileType kind) {
  // A static empty string lets the default branch return a reference that outlives the call.
  static const std::string kNone;
  switch (kind) {
    case ftDll:
      return info.DLLfiles;
    case ftDrv:
      return info.Drvfiles;
    case ftFon:
      return info.Fonfiles;
    case ftExe:
      return info.Exefiles;
    case ftSys:
      return info.Sysfiles;
    default:
      return kNone;
  }
}

// For example, "A#13#10B" becomes "A", two line breaks, then "B".
std::string BottomContentText(const std::string& text) { return ReplaceAll(text, "#13#10", "\n\n"); }
