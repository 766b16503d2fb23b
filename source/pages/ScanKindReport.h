#pragma once
// The typed scan pages' HTML report, made with the home page's report
// templates (which escape every text): one section, the kind's title, a row
// per missing file with its destination folder. Portable.
#include <string>
#include <vector>

struct TScanKindReportRow {
  std::string FileName;
  std::string SizeText;
  std::string FileVer;
  std::string DestPath;
};

struct TScanKindReportTexts {
  std::string Title;         // "TFormHome"/"ScanReport"
  std::string DateText;      // the moment the report is made
  std::string TotalLabel;    // "TFormHome"/"TotalErrorFiles"
  std::string SectionTitle;  // "TFormHome"/the kind's key
};

std::string ScanKindReportHtml(const std::vector<TScanKindReportRow>& rows, int found,
                               const TScanKindReportTexts& texts);
