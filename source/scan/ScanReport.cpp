/*
 * Builds the home page's scan report as one HTML page by filling fixed templates: a row per
 * missing file, a section per file kind, then the page around them. User texts are escaped where
 * they enter a template, while rows and sections, which are already HTML, go in as they are.
 */
#include "ScanReport.h"

#include <cstdio>

#include "CommText.h"

namespace {

// Fills the "%s" and "%d" marks of a template in order; nothing else of the
// template is interpreted, and the arguments are taken as they are.
std::string FillTemplate(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // For example, "a%sb%dc" with {"X", "7"} gives aXb7c. A mark beyond the last argument is
    // dropped, spare arguments are ignored, and a % followed by any other character is copied
    // unchanged.
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
      if (next < args.size()) out += args[next++];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

constexpr std::string_view kRowTemplate =
    "<tr><td width=\"120\">%s</td><td width=\"120\">%s</td><td width=\"120\">%s</td>"
    "<td width=\"200\">%s</td></tr>";
constexpr std::string_view kSectionTemplate =
    "<table width=\"%s\" bgcolor=#DFDFE5><tr><td><font face=arial size=+1>%s</font></table>"
    "<table width=* cellspacing=0 cellpadding=0><tr><td width=*><pre>%s</pre></table>";
constexpr std::string_view kPageTemplate =
    "<html><head><META HTTP-EQUIV=\"Content-Type\" content=\"text/html; charset=utf-8\"></head><body><pre>"
    "<table width=\"%s\" bgcolor=#CFCFE5><tr><td> <font face=arial size=+2>%s</font></table>"
    "<table width=* cellspacing=0 cellpadding=0><tr><td width=0 bgcolor=#EDEDF5>&nbsp;</td>"
    "<td width=0 bgcolor=#FFFFFF>&nbsp;</td><td width=*><pre><h3>Date:%s   %s:%d</h3></pre></table>"
    "%s<table width=\"%s\" height=20 bgcolor=#CFCFE5><tr><td><font face=arial size=+1></font></table>"
    "</body></html>";

std::string Digits(int v, int width) {
  char buf[16];
  // The number is zero-padded to the width, so 5 at width 2 gives 05.
  std::snprintf(buf, sizeof buf, "%0*d", width, v);
  return buf;
}

}  // namespace

// Covers the five characters that matter both in text and in quoted attributes.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ReportRowHtml(std::string_view fileName, std::string_view sizeText, std::string_view fileVer,
                          std::string_view path) {
  return FillTemplate(kRowTemplate, {HtmlEscape(fileName), HtmlEscape(sizeText), HtmlEscape(fileVer),
                                     HtmlEscape(path)});
}

std::string ReportSectionHtml(std::string_view caption, std::string_view rowsHtml) {
  // The first mark is the table width. The rows are not escaped because they come from
  // ReportRowHtml.
  return FillTemplate(kSectionTemplate, {"100%", HtmlEscape(caption), std::string(rowsHtml)});
}

std::string ReportPageHtml(std::string_view title, std::string_view dateText, std::string_view totalLabel,
                           int total, std::string_view sectionsHtml) {
  // Seven marks in order: width, title, date, total label, total, sections, and the width of the
  // closing bar.
  return FillTemplate(kPageTemplate, {"100%", HtmlEscape(title), HtmlEscape(dateText), HtmlEscape(totalLabel),
                                      std::to_string(total), std::string(sectionsHtml), "100%"});
}

std::string FormatReportDate(TDateTime value, const TLocaleDateFormat& format) {
  int year, month, day, hour, minute, second, msec;
  DecodeDateTime(value, year, month, day, hour, minute, second, msec);
  // Midnight gives 12 AM and 13 o'clock gives 01 PM. AM or PM follows the 24-hour value, not
  // hour12.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  // DayOfWeek and month both count from 1, hence the minus one when indexing the name tables.
  return format.LongDayNames[DayOfWeek(value) - 1] + " " + format.LongMonthNames[month - 1] + " " +
         Digits(day, 2) + ", " + Digits(year, 4) + "-" + Digits(hour12, 2) + ":" + Digits(minute, 2) +
         (hour < 12 ? " AM" : " PM");
}

std::string HomeReportHtml(const std::vector<TReportGroup>& groups, int totalErrorFiles,
                           const THomeReportTexts& texts) {
  // Sections appear in this kind order whatever the order of the groups. Groups of one kind keep
  // their vector order, empty groups produce nothing, and kinds outside this list never appear.
  static constexpr TFileType kOrder[] = {ftDll, ftExe, ftDrv, ftSys, ftFon};
  std::string sections;
  for (TFileType kind : kOrder) {
    for (const TReportGroup& group : groups) {
      if (group.Kind != kind || group.Files.empty()) continue;
      std::string rows;
      for (const TDllErrorInfo& file : group.Files)
        rows += ReportRowHtml(file.FileName, FormatFileSizeText(file.FileSize, texts.DecimalSeparator),
                              file.FileVer, file.FilePath);
      sections += ReportSectionHtml(texts.KindCaptions[kind], rows);
    }
  }
  return ReportPageHtml(texts.Title, texts.DateText, texts.TotalLabel, totalErrorFiles, sections);
}
