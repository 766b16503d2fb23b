#pragma once
// The HTML scan report: its three templates (a row per missing file, a
// section per file kind, the page around them), its date form, and the home
// page's report of a whole error list. Text only; writing the file is the
// caller's (ScanReportFile.h). Portable.
//
// Every text argument is plain text (names and folders come from the
// downloaded library): it is escaped here. Arguments named ...Html are
// markup made by these functions. The page declares UTF-8 and is written
// as UTF-8, so every interface language survives.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DateTimeText.h"
#include "SystemTypes.h"

// & < > " ' as character references.
std::string HtmlEscape(std::string_view text);

std::string ReportRowHtml(std::string_view fileName, std::string_view sizeText, std::string_view fileVer,
                          std::string_view path);
std::string ReportSectionHtml(std::string_view caption, std::string_view rowsHtml);
std::string ReportPageHtml(std::string_view title, std::string_view dateText, std::string_view totalLabel,
                           int total, std::string_view sectionsHtml);

// "dddd mmmm dd, yyyy-hh:nn AM/PM": the locale's long day and month names,
// two-digit day, 12-hour clock with two-digit hour and minute, "AM" or "PM".
std::string FormatReportDate(TDateTime value, const TLocaleDateFormat& format);

// The missing files of one kind, in list order.
struct TReportGroup {
  TFileType Kind = ftNone;
  std::vector<TDllErrorInfo> Files;
};

// What the home page's report is made of besides its rows.
struct THomeReportTexts {
  std::string Title;       // "ScanReport"
  std::string TotalLabel;  // "TotalErrorFiles"
  std::string DateText;    // FormatReportDate of the scan's start
  std::string DecimalSeparator = ".";
  // Section captions by kind: DLLfiles, Drvfiles, Fonfiles, Exefiles, Sysfiles.
  std::array<std::string, 6> KindCaptions;
};

// One section per kind that has files, in the order DLL, EXE, DRV, SYS, FON.
std::string HomeReportHtml(const std::vector<TReportGroup>& groups, int totalErrorFiles,
                           const THomeReportTexts& texts);
