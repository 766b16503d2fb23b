#pragma once
// The typed scan pages (DLL, EXE, SYS) are one page in three instances: this
// table holds everything in which they differ, and the rules of the page
// that need no window. Portable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MenuFuncType.h"
#include "SystemTypes.h"

struct TScanKindInfo {
  const char* ClassName;      // also the language section of the page's texts
  TMenuFuncType FuncType;
  TFileType Kind;             // the one kind the scan looks for
  const char* ErrorFile;      // below the application folder
  const char* ReportFile;     // in the application folder
  const char* ReportTitleKey; // section "TFormHome"
  const char* HeaderPicture;  // + "_FRE", "_JPN", "_TPE" for those languages
  const char* LogoPicture;
  bool TallerInFrench;        // the French header picture is 140 high
};

extern const TScanKindInfo kScanDllInfo;
extern const TScanKindInfo kScanExeInfo;
extern const TScanKindInfo kScanSysInfo;

// The header picture for a language code ("fre", "jpn", "tpe" have their own).
std::string HeaderPictureName(const TScanKindInfo& info, std::string_view languageCode);
// The header picture carries the page's texts in that language; other
// languages get the texts drawn from the language file instead.
bool HeaderPictureHasTexts(std::string_view languageCode);
int HeaderBandHeight(const TScanKindInfo& info, std::string_view languageCode);

// The page's states (scoped: the tools page has a ttNone of its own).
enum class TScanKindStatus : uint8_t { ttNone, ttInit, ttScanning, ttScaned, ttFixing };

// What a state shows.
struct TScanKindView {
  bool InfoSheet = false;   // the error-description panel, else the result list
  bool WideSheet = false;   // the sheet grows up over the progress-bar strip
  bool FoundCount = false;  // the number of files found after the scan caption
  bool FixedCount = false;  // the repaired caption and count instead of the scan caption
  bool ProgressBar = false;
};
TScanKindView ScanKindView(TScanKindStatus status);

// The status a finished walk leads to.
TScanKindStatus StatusAfterScan(size_t rows);
bool FixAllAllowed(TScanKindStatus status, uint32_t found);
bool ScanAllowed(TScanKindStatus status);

// One entry of an error-description file.
struct TDllErrorRec {
  std::string FileName;     // "Name": the text shown
  std::string DownloadUrl;  // "DownloadUrl": kept, not used by the page
  uint32_t crText = 0;      // "Color": 0x00BBGGRR
};

// Every child element of the root, in order. A damaged or empty text gives
// no entries (the panel then shows only its title).
std::vector<TDllErrorRec> ReadErrorDescriptions(std::string_view xml);

// Where entry i of the error descriptions goes in the panel (three columns,
// rows 24 apart from 38 below its top).
struct TEntryPlace {
  int Left;
  int Top;
};
TEntryPlace ErrorEntryPlace(int panelLeft, int panelTop, int panelWidth, int index);
