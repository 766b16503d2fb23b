// The typed scan pages' family table, states, error descriptions and report.
#include <gtest/gtest.h>

#include "ScanKindReport.h"
#include "ScanKindTable.h"

using enum TScanKindStatus;

// The header picture name gets an upper-case language suffix for some languages ("fre", "jpn",
// "tpe") while "eng" and "rus" keep the bare family name. The band height depends on family and
// language together: 130 for the exe family in French, against 120 for German or for the dll
// family in French.
TEST(ScanKindTable, HeaderPictureAndBandFollowTheLanguage) {
  EXPECT_EQ(HeaderPictureName(kScanDllInfo, "eng"), "ScanDll_Header");
  EXPECT_EQ(HeaderPictureName(kScanDllInfo, "rus"), "ScanDll_Header");
  EXPECT_EQ(HeaderPictureName(kScanExeInfo, "fre"), "ScanExe_Header_FRE");
  EXPECT_EQ(HeaderPictureName(kScanSysInfo, "jpn"), "ScanSys_Header_JPN");
  EXPECT_EQ(HeaderPictureName(kScanSysInfo, "tpe"), "ScanSys_Header_TPE");
  EXPECT_EQ(HeaderBandHeight(kScanExeInfo, "fre"), 130);
  EXPECT_EQ(HeaderBandHeight(kScanExeInfo, "ger"), 120);
  EXPECT_EQ(HeaderBandHeight(kScanDllInfo, "fre"), 120);
  EXPECT_TRUE(HeaderPictureHasTexts("jpn"));
  EXPECT_FALSE(HeaderPictureHasTexts("ger"));
}

// A scan that finds nothing puts the page back in its initial state. Fix-all needs both the
// scanned state and at least one finding. A new scan is refused while one runs but allowed during
// fixing.
TEST(ScanKindTable, States) {
  EXPECT_EQ(StatusAfterScan(0), ttInit);
  EXPECT_EQ(StatusAfterScan(3), ttScaned);
  EXPECT_TRUE(FixAllAllowed(ttScaned, 3));
  for (TScanKindStatus s : {ttNone, ttInit, ttScanning, ttFixing}) EXPECT_FALSE(FixAllAllowed(s, 3)) << int(s);
  EXPECT_FALSE(FixAllAllowed(ttScaned, 0));
  EXPECT_FALSE(ScanAllowed(ttScanning));
  EXPECT_TRUE(ScanAllowed(ttFixing));
  // The view flags choose what shows in each state: the info sheet before a scan, the progress bar
  // in place of the wide sheet while scanning, and the fixed count during fixing.
  EXPECT_TRUE(ScanKindView(ttInit).InfoSheet);
  EXPECT_FALSE(ScanKindView(ttScanning).WideSheet);
  EXPECT_TRUE(ScanKindView(ttScanning).ProgressBar);
  EXPECT_TRUE(ScanKindView(ttFixing).FixedCount);
  EXPECT_FALSE(ScanKindView(ttScaned).InfoSheet);
}

// Entries come from the root's child elements whatever their names, and the comment is skipped.
// Color is read as decimal or as 0x-prefixed hex. A missing Name or Color gives empty text and
// colour 0.
TEST(ScanKindTable, ErrorDescriptionsAreReadTolerantly) {
  const auto entries = ReadErrorDescriptions(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Errors x=\"1\"><A Name=\"Programme starten nicht\" Color=\"255\"/>"
      "<!-- note --><B DownloadUrl=\"http://h/\"/><C Name=\"\xE2\x9C\x93\" Color=\"0x00FF00\"/></Errors>");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].FileName, "Programme starten nicht");
  EXPECT_EQ(entries[0].crText, 255u);
  EXPECT_EQ(entries[1].FileName, "");  // no name: an empty text, drawn black
  EXPECT_EQ(entries[1].crText, 0u);
  EXPECT_EQ(entries[1].DownloadUrl, "http://h/");
  EXPECT_EQ(entries[2].crText, 0xFF00u);
  // Empty input, an unclosed element, non-XML text and a root without children all give no
  // entries, never a partial list.
  for (const char* bad : {"", "<Errors><A Name=\"x\"", "not xml at all", "<Errors/>"})
    EXPECT_TRUE(ReadErrorDescriptions(bad).empty()) << bad;
}

// Entries fill three to a row, with rows 24 pixels apart from 38 below the top. Index 4 is the
// middle of the second row, so its left edge is the 16-pixel margin plus one 200-pixel column.
TEST(ScanKindTable, SevenEntriesInThreeColumns) {
  const int tops[] = {38, 38, 38, 62, 62, 62, 86};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ErrorEntryPlace(0, 0, 632, i).Top, tops[i]) << i;
  EXPECT_EQ(ErrorEntryPlace(10, 0, 632, 4).Left, 10 + 16 + 200);
}

// Every text put into the page is HTML-escaped, the file fields and the four captions alike, so a
// file name cannot add markup. The page also declares UTF-8.
TEST(ScanKindReport, OneSectionEveryTextEscaped) {
  TScanKindReportTexts texts{"Korvane <Report>", "Monday", "Missing & found", "DLL \"files\""};
  const std::string html = ScanKindReportHtml(
      {{"<script>x</script>.dll", "1 KB", "6.1", "C:\\Windows\\a&b\\"}, {"b.dll", "2 KB", "6.1", "C:\\W\\"}}, 2, texts);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;x&lt;/script&gt;.dll"), std::string::npos);
  EXPECT_NE(html.find("C:\\Windows\\a&amp;b\\"), std::string::npos);
  EXPECT_NE(html.find("Korvane &lt;Report&gt;"), std::string::npos);
  EXPECT_NE(html.find("DLL &quot;files&quot;"), std::string::npos);
  EXPECT_NE(html.find("b.dll"), std::string::npos);
  EXPECT_NE(html.find("charset=utf-8"), std::string::npos) << html.substr(0, 300);
}
