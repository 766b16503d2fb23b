// The scan report's templates, its date form and the home report's sections.
#include <gtest/gtest.h>

#include "ScanReport.h"

namespace {

// English day and month names, Sunday first and January first, in the order FormatReportDate looks
// them up.
TLocaleDateFormat EnglishNames() {
  TLocaleDateFormat f;
  f.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  f.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                      "July",    "August",   "September", "October", "November", "December"};
  return f;
}

// A file row with a version; the size and kind come from the caller.
TDllErrorInfo File(const char* name, const char* path, int64_t size, TFileType kind) {
  TDllErrorInfo f;
  f.FileName = name;
  f.FilePath = path;
  f.FileVer = "6.1";
  f.FileSize = size;
  f.FileType = kind;
  return f;
}

// Counts the places where what occurs in text, overlapping ones included, since each search starts
// one past the last hit.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(ScanReport, TemplatesAreFilledInOrder) {
  // The row template takes name, size, version and path, in that order, in fixed-width cells.
  EXPECT_EQ(ReportRowHtml("a.dll", "1.0 KB", "6.1", "System32\\"),
            "<tr><td width=\"120\">a.dll</td><td width=\"120\">1.0 KB</td><td width=\"120\">6.1</td>"
            "<td width=\"200\">System32\\</td></tr>");
  EXPECT_EQ(ReportSectionHtml("DLL Files", "<tr></tr>"),
            "<table width=\"100%\" bgcolor=#DFDFE5><tr><td><font face=arial size=+1>DLL Files</font></table>"
            "<table width=* cellspacing=0 cellpadding=0><tr><td width=*><pre><tr></tr></pre></table>");
  // A mark inside an argument is text, not a place to fill.
  EXPECT_EQ(ReportPageHtml("Report %s", "D", "Total", 42, "S"),
            "<html><head><META HTTP-EQUIV=\"Content-Type\" content=\"text/html; charset=utf-8\"></head><body><pre>"
            "<table width=\"100%\" bgcolor=#CFCFE5><tr><td> <font face=arial size=+2>Report %s</font></table>"
            "<table width=* cellspacing=0 cellpadding=0><tr><td width=0 bgcolor=#EDEDF5>&nbsp;</td>"
            "<td width=0 bgcolor=#FFFFFF>&nbsp;</td><td width=*><pre><h3>Date:D   Total:42</h3></pre></table>"
            "S<table width=\"100%\" height=20 bgcolor=#CFCFE5><tr><td><font face=arial size=+1></font></table>"
            "</body></html>");
}

TEST(ScanReport, DateInTwelveHourForm) {
  const TLocaleDateFormat f = EnglishNames();
  // Minutes past midnight show the hour as 12 with AM.
  EXPECT_EQ(FormatReportDate(EncodeDateTime(2024, 3, 5, 0, 7, 0, 0), f), "Tuesday March 05, 2024-12:07 AM");
  // Noon shows as 12 PM.
  EXPECT_EQ(FormatReportDate(EncodeDateTime(2024, 3, 5, 12, 30, 0, 0), f), "Tuesday March 05, 2024-12:30 PM");
  EXPECT_EQ(FormatReportDate(EncodeDateTime(2023, 12, 31, 23, 59, 0, 0), f), "Sunday December 31, 2023-11:59 PM");
  TLocaleDateFormat german = f;
  // Index 2 is Tuesday among the days and March among the months, so the German names show in the
  // output.
  german.LongDayNames[2] = "Dienstag";
  german.LongMonthNames[2] = "März";
  EXPECT_EQ(FormatReportDate(EncodeDateTime(2024, 3, 5, 9, 5, 0, 0), german), "Dienstag März 05, 2024-09:05 AM");
}

TEST(ScanReport, HomeReportHasOneSectionPerKindWithFilesDllFirst) {
  THomeReportTexts texts;
  texts.Title = "Scan Report";
  texts.TotalLabel = "Total";
  texts.DateText = "Monday";
  texts.DecimalSeparator = ",";
  // Captions are indexed by kind; the first entry is left empty.
  texts.KindCaptions = {"", "DLL Files", "DRV Files", "FON Files", "EXE Files", "SYS Files"};
  const std::vector<TReportGroup> groups = {
      {ftSys, {File("disk.sys", "System32\\drivers\\", 2048, ftSys)}},
      {ftExe, {}},  // a group left without files gives no section
      {ftDll, {File("a.dll", "System32\\", 1536, ftDll), File("b.dll", "", 10, ftDll)}},
  };
  // Sections come out in kind order, DLL before SYS, though SYS is given first.
  const std::string html = HomeReportHtml(groups, 3, texts);
  // Each section header carries this background, so two hits mean two sections.
  EXPECT_EQ(Count(html, "bgcolor=#DFDFE5"), 2u);
  EXPECT_LT(html.find("DLL Files"), html.find("SYS Files"));
  EXPECT_EQ(html.find("EXE Files"), std::string::npos);
  // Sizes use the decimal separator given: 1536 bytes is 1,5 KB, and below a kilobyte the size is
  // given in bytes.
  EXPECT_NE(html.find(ReportRowHtml("a.dll", "1,5 KB", "6.1", "System32\\") +
                      ReportRowHtml("b.dll", "10 Byte(s)", "6.1", "")),
            std::string::npos);
  EXPECT_NE(html.find("<h3>Date:Monday   Total:3</h3>"), std::string::npos);

  // No groups give a page with no sections.
  EXPECT_EQ(Count(HomeReportHtml({}, 0, texts), "bgcolor=#DFDFE5"), 0u);
}

TEST(ScanReport, LibraryTextsAreEscaped) {
  // Names, versions and folders come from the downloaded library; captions
  // and the date from language files.
  EXPECT_EQ(ReportRowHtml("<img src=x onerror=alert(1)>.dll", "1 & 2", "\"6\"", "a'b\\"),
            "<tr><td width=\"120\">&lt;img src=x onerror=alert(1)&gt;.dll</td><td width=\"120\">1 &amp; 2</td>"
            "<td width=\"120\">&quot;6&quot;</td><td width=\"200\">a&#39;b\\</td></tr>");
  // Section captions are escaped too.
  EXPECT_NE(ReportSectionHtml("<b>DLL</b>", "<tr></tr>").find("&lt;b&gt;DLL&lt;/b&gt;</font>"), std::string::npos);
  const std::string page = ReportPageHtml("<script>", "<i>", "T&T", 1, "<tr></tr>");
  // The page's text arguments are escaped, while the sections markup goes in unchanged.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find("Date:&lt;i&gt;   T&amp;T:1"), std::string::npos);
  EXPECT_NE(page.find("<tr></tr>"), std::string::npos);  // the sections are markup already
}

TEST(ScanReport, PageDeclaresUtf8AndKeepsEveryLanguage) {
  THomeReportTexts texts;
  texts.Title = "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82";  // Отчёт
  texts.TotalLabel = "\xE5\x90\x88\xE8\xA8\x88";                // 合計
  texts.KindCaptions[ftDll] = "\xCE\x91\xCF\x81\xCF\x87\xCE\xB5\xCE\xAF\xCE\xB1 DLL";  // Αρχεία DLL
  // The title, total label and caption are all non-ASCII UTF-8 texts.
  const std::string html = HomeReportHtml({{ftDll, {File("a.dll", "", 1, ftDll)}}}, 1, texts);
  EXPECT_NE(html.find("charset=utf-8"), std::string::npos);
  for (const std::string& text : {texts.Title, texts.TotalLabel, texts.KindCaptions[ftDll]})
    EXPECT_NE(html.find(text), std::string::npos) << text;
}
