/*
 * Checks the main window's text helpers. Scan times are written as month/day/year with a
 * twelve-hour clock, and the last-scan line shows its placeholder until a full home scan is
 * recorded. FormatText fills each %s place from the argument list in order and turns %% into %.
 */
#include <gtest/gtest.h>

#include "DateTimeUtil.h"
#include "SummaryText.h"
#include "TextFormat.h"

namespace {

TEST(SummaryText, ScanTimeUsesTheTwelveHourClock) {
  struct Case {
    int hour, minute, second;
    const char* text;
  } cases[] = {
      {21, 5, 0, "07/04/2013 09:05:00 PM"},
      {0, 0, 0, "07/04/2013 12:00:00 AM"},
      {12, 30, 59, "07/04/2013 12:30:59 PM"},
      {11, 59, 59, "07/04/2013 11:59:59 AM"},
  };
  // Hour 0 is shown as 12 AM and hour 12 as 12 PM.
  for (const Case& c : cases)
    EXPECT_EQ(FormatScanTime(EncodeDateTime(2013, 7, 4, c.hour, c.minute, c.second, 0)), c.text);
}

TEST(SummaryText, UnScanUntilAFullHomeScanIsRecorded) {
  const TDateTime t = EncodeDateTime(2013, 7, 4, 21, 5, 0, 0);
  EXPECT_EQ(LastScanDateText(false, t, "Not scanned"), "Not scanned");
  EXPECT_EQ(LastScanDateText(true, t, "Not scanned"), "07/04/2013 09:05:00 PM");
}

TEST(TextFormat, FillsEachPlaceInTurn) {
  EXPECT_EQ(FormatText("Version %s", {"6.0.0.1"}), "Version 6.0.0.1");
  EXPECT_EQ(FormatText("%s of %s, 100%%", {"a", "b"}), "a of b, 100%");
  // Mistyped texts still show: a missing argument is empty, other places stay.
  EXPECT_EQ(FormatText("%s and %s", {"one"}), "one and ");
  // A %d place and a lone trailing % are left exactly as written.
  EXPECT_EQ(FormatText("%d files %", {"x"}), "%d files %");
}

}  // namespace
