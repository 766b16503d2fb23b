/*
 * Builds the typed scan pages' HTML report by joining one templated row per missing file into a
 * single section placed inside the report page.
 */
#include "ScanKindReport.h"

#include "ScanReport.h"

std::string ScanKindReportHtml(const std::vector<TScanKindReportRow>& rows, int found,
                               const TScanKindReportTexts& texts) {
  std::string rowsHtml;
  for (const TScanKindReportRow& r : rows) rowsHtml += ReportRowHtml(r.FileName, r.SizeText, r.FileVer, r.DestPath);
  return ReportPageHtml(texts.Title, texts.DateText, texts.TotalLabel, found,
                        ReportSectionHtml(texts.SectionTitle, rowsHtml));
}
