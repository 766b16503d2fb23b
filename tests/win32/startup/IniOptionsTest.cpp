/*
 * Tests TIniOptions, which loads and saves program settings in the [config] section of an ini
 * file. TIniFile is used to read and write the raw texts directly. The tests cover defaults for a
 * missing file, the exact key set saved, round trips, how LastScanTime text depends on the date
 * locale while HomeScanDate text does not, lenient parsing of edited values, the write-failure
 * message, and the version check behind AllowSendData.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "Config.h"
#include "StringConv.h"
#include "TestDir.h"

namespace {

constexpr LCID kEnglishUS = 0x0409;
constexpr LCID kEnglishGB = 0x0809;
constexpr LCID kGerman = 0x0407;

// The exact 18 keys SaveToFile writes. Some differ from the accessor names, e.g.
// StartWhenWindowRun for StartWhenWindowsRun and HomeScanFiles for HomeScanTotalFiles. The
// auto-scan flag is not among them.
const char* const kStoredKeys[] = {
    "HasScan",          "LastFix",           "LastScanTime",       "StartWhenWindowRun",
    "CheckUpdate",      "ToCreatePointBeforeFixDll", "RealTimeScanAndFix", "CloseToHide",
    "LastFixTime",      "LastScanErrorCount", "LastFixErrorCount", "HomeFullScan",
    "HomeScanDate",     "HomeScanFiles",     "LanguageItemIndex",  "TestDataVersion",
    "TestData",         "LastRepairedCount"};

// Builds a TDateTime to whole seconds, with milliseconds 0.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return EncodeDateTime(y, mo, d, h, mi, s, 0);
}

// Sorted so the comparison ignores the order in which keys appear in the file.
std::vector<std::string> KeysOf(const std::string& file, const std::string& section) {
  std::vector<std::string> keys = TIniFile(file).ReadSection(section);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string Raw(const std::string& file, const std::string& key) {
  return TIniFile(file).ReadString("config", key, "<none>");
}

void WriteRaw(const std::string& file, const std::string& key, const std::string& value) {
  TIniFile(file).WriteString("config", key, value);
}

TEST(IniOptions, MissingFileGivesDefaultsAndSavingWritesEveryKey) {
  TestDir dir;
  const std::string file = dir / "Korvane.ini";
  TIniOptions options;
  // Set before loading and not stored in the file, so the missing file cannot reset it.
  options.SetconfigAutoScan(true);  // in memory only
  options.LoadFromFile(file);
  EXPECT_FALSE(options.configHasScan());
  EXPECT_FALSE(options.IsCloseToHide());
  EXPECT_EQ(options.configLastScanTime(), 0);
  EXPECT_EQ(options.HomeScanDate(), 0);
  EXPECT_EQ(options.LanguageItemIndex(), 0);
  EXPECT_EQ(options.TestDataVersion(), "0");
  EXPECT_TRUE(options.configAutoScan());

  options.SaveToFile(file);
  std::vector<std::string> expected(std::begin(kStoredKeys), std::end(kStoredKeys));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(KeysOf(file, "config"), expected);
  // Saving creates only the config section.
  EXPECT_EQ(TIniFile(file).ReadSections(), std::vector<std::string>{"config"});
  EXPECT_EQ(Raw(file, "HasScan"), "0");
  EXPECT_EQ(Raw(file, "TestDataVersion"), "0");
  // The auto-scan flag is never written to the file.
  EXPECT_EQ(Raw(file, "configAutoScan"), "<none>");

  // Zero dates written by the save must read back as 0 again.
  TIniOptions again;
  again.LoadFromFile(file);
  EXPECT_EQ(again.configLastScanTime(), 0);
  EXPECT_EQ(again.HomeScanDate(), 0);
}

TEST(IniOptions, EveryStoredValueRoundTrips) {
  TestDir dir;
  const std::string file = dir / "Korvane.ini";
  TIniOptions options;
  options.SetconfigHasScan(true);
  options.SetconfigLastFix(true);
  options.SetconfigLastScanTime(At(2013, 5, 1, 12, 30, 15));
  options.SetconfigLastFixTime(At(2012, 12, 31));
  options.SetStartWhenWindowsRun(true);
  options.SetCheckUpdateWithStartUp(true);
  options.SetCreatePointBeforeFix(true);
  options.SetIsRealTimeScanAndFix(true);
  options.SetIsCloseToHide(true);
  options.SetTestDataVersion("6.0.0.1");
  // A negative count and the largest int must both survive the text round trip.
  options.SetconfigLastScanErrorCount(-7);
  options.SetconfigLastFixErrorCount(2147483647);
  options.SetLastRepairedCount(9);
  options.SetHomeScanDate(At(2013, 5, 1, 0, 0, 1));
  options.SetHomeFullScan(true);
  options.SetHomeScanTotalFiles(1234);
  options.SetLanguageItemIndex(17);
  options.SetTestData(true);
  options.SaveToFile(file);

  TIniOptions read;
  read.LoadFromFile(file);
  EXPECT_TRUE(read.configHasScan());
  EXPECT_TRUE(read.configLastFix());
  EXPECT_DOUBLE_EQ(read.configLastScanTime(), At(2013, 5, 1, 12, 30, 15));
  EXPECT_DOUBLE_EQ(read.configLastFixTime(), At(2012, 12, 31));
  EXPECT_TRUE(read.StartWhenWindowsRun());
  EXPECT_TRUE(read.CheckUpdateWithStartUp());
  EXPECT_TRUE(read.CreatePointBeforeFix());
  EXPECT_TRUE(read.IsRealTimeScanAndFix());
  EXPECT_TRUE(read.IsCloseToHide());
  EXPECT_EQ(read.TestDataVersion(), "6.0.0.1");
  EXPECT_EQ(read.configLastScanErrorCount(), -7);
  EXPECT_EQ(read.configLastFixErrorCount(), 2147483647);
  EXPECT_EQ(read.LastRepairedCount(), 9);
  EXPECT_DOUBLE_EQ(read.HomeScanDate(), At(2013, 5, 1, 0, 0, 1));
  EXPECT_TRUE(read.HomeFullScan());
  EXPECT_EQ(read.HomeScanTotalFiles(), 1234);
  EXPECT_EQ(read.LanguageItemIndex(), 17);
  EXPECT_TRUE(read.TestData());
  // HomeScanDate is written in a fixed year-month-day form, whatever the locale.
  EXPECT_EQ(Raw(file, "HomeScanDate"), "2013-05-01 00:00:01");
  // A settings file of an older version has no count of files put in place:
  // the count of files handled stands in.
  ASSERT_TRUE(WriteTestFile(file, "[config]\r\nLastFixErrorCount=14\r\n"));
  TIniOptions older;
  older.LoadFromFile(file);
  EXPECT_EQ(older.LastRepairedCount(), 14);
}

struct LocaleCase {
  LCID Writer;
  LCID Reader;
  TDateTime Written;
  TDateTime Read;
};

// LastScanTime text follows the locale set by SetDateLocale, and text the reader's locale cannot
// parse gives 0 rather than an exception. US to GB with a date alone reads 1 May as 5 January. GB
// to US reads day 25 as a month, which is invalid, so it gives 0.
TEST(IniOptions, ScanTimeWrittenUnderOneLocaleReadsUnderAnotherWithoutError) {
  const LocaleCase cases[] = {
      {kEnglishUS, kEnglishUS, At(2013, 5, 1, 12, 30, 0), At(2013, 5, 1, 12, 30, 0)},
      {kGerman, kGerman, At(2013, 11, 7, 8, 0, 1), At(2013, 11, 7, 8, 0, 1)},
      {kEnglishUS, kGerman, At(2013, 5, 1, 12, 30, 0), 0},
      {kEnglishUS, kEnglishGB, At(2013, 5, 1, 12, 30, 0), 0},  // "PM" has no place
      {kEnglishUS, kEnglishGB, At(2013, 5, 1), At(2013, 1, 5)},
      {kEnglishGB, kEnglishUS, At(2013, 5, 25), 0},            // month 25
      {kGerman, kEnglishUS, At(2013, 5, 1, 12, 30, 0), 0},
  };
  for (const LocaleCase& c : cases) {
    TestDir dir;
    const std::string file = dir / "Korvane.ini";
    TIniOptions writer;
    writer.SetDateLocale(c.Writer);
    writer.SetconfigLastScanTime(c.Written);
    writer.SaveToFile(file);
    TIniOptions reader;
    reader.SetDateLocale(c.Reader);
    reader.LoadFromFile(file);
    EXPECT_DOUBLE_EQ(reader.configLastScanTime(), c.Read)
        << std::hex << c.Writer << " -> " << c.Reader << ": " << Raw(file, "LastScanTime");
  }
}

// Each key holds hand-written text. "5" reads as true and "abc" as false, "0x10" reads as 16,
// while "12abc" gives 0, not 12. An unparsable scan time gives 0, and the fixed-form HomeScanDate
// parses.
TEST(IniOptions, ReadsStoredTextsAsThePlatformWroteThem) {
  struct Case {
    const char* Key;
    const char* Text;
  } cases[] = {
      {"HomeScanDate", "2013-05-01 12:30:00"},
      {"HasScan", "5"},
      {"CloseToHide", "abc"},
      {"LastScanErrorCount", "0x10"},
      {"LastFixErrorCount", "12abc"},
      {"LastScanTime", "not a date"},
  };
  TestDir dir;
  const std::string file = dir / "Korvane.ini";
  for (const Case& c : cases) WriteRaw(file, c.Key, c.Text);
  TIniOptions options;
  options.LoadFromFile(file);
  EXPECT_DOUBLE_EQ(options.HomeScanDate(), At(2013, 5, 1, 12, 30, 0));
  EXPECT_TRUE(options.configHasScan());
  EXPECT_FALSE(options.IsCloseToHide());
  EXPECT_EQ(options.configLastScanErrorCount(), 16);
  EXPECT_EQ(options.configLastFixErrorCount(), 0);
  EXPECT_EQ(options.configLastScanTime(), 0);

  // Each text replaces the preset 1234 with 0, so loading overwrites the value rather than keeping
  // the previous one.
  for (const char* text : {"0", "garbage", ""}) {
    WriteRaw(file, "HomeScanDate", text);
    TIniOptions o;
    o.SetHomeScanDate(1234);
    o.LoadFromFile(file);
    EXPECT_EQ(o.HomeScanDate(), 0) << text;
  }
}

// The folder does not exist, so saving must throw EIniFileException with exactly this message.
TEST(IniOptions, RefusedWriteNamesTheFile) {
  TestDir dir;
  const std::string file = dir / "no-such-folder\\Korvane.ini";
  TIniOptions options;
  try {
    options.SaveToFile(file);
    FAIL() << "saving into a missing folder must fail";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + file);
  }
}

TEST(IniOptions, UsageReportIsDueOncePerNewerVersionText) {
  struct Case {
    const char* Stored;
    bool Due;
  } cases[] = {
      {"0", true}, {"", true}, {"5.9.9.9", true}, {"6.0.0.0", true},
      {"6.0.0.1", false}, {"6.0.0.10", false}, {"7", false},
  };
  for (const Case& c : cases) {
    TIniOptions options;
    options.SetTestDataVersion(c.Stored);
    EXPECT_EQ(options.AllowSendData(), c.Due) << c.Stored;  // this executable is 6.0.0.1
  }
  TIniOptions options;
  options.SetTestDataVersion("6.0.0.1-BETA");
  EXPECT_FALSE(options.AllowSendData("6.0.0.1-beta"));
  EXPECT_TRUE(options.AllowSendData("6.0.0.1-rc"));
}

}  // namespace
