// The repair window's rules: buttons per state, the row's icon and progress
// cell per status, the end of a run, and the layout.
#include <gtest/gtest.h>

#include "DownloaderStatus.h"
#include "HistoryText.h"

namespace {

// Gives each status a distinct marker text, so a cell's text shows which field ProgressCellOf
// used.
TDownloaderLanguageRec Texts() {
  TDownloaderLanguageRec t;
  t.varNone = "none";
  t.varWaitforConnect = "connecting";
  t.varPause = "stopped";
  t.varSetuping = "installing";
  t.varSetupFailure = "failed";
  t.varSetupCompleted = "done";
  t.varDownloadPause = "paused";
  return t;
}

TEST(DownloaderStatus, OnlyARunningWindowCanBeCancelledAndOnlyAnEndedOneLeft) {
  // Updating is the only state that enables Cancel and disables Return; the other three states do
  // the reverse.
  EXPECT_TRUE(DownloaderButtons(dltsUpdating).CancelEnabled);
  EXPECT_FALSE(DownloaderButtons(dltsUpdating).ReturnEnabled);
  for (TTaskStatus s : {dltsNone, dltsAbort, dltsUpdated}) {
    EXPECT_FALSE(DownloaderButtons(s).CancelEnabled) << int(s);
    EXPECT_TRUE(DownloaderButtons(s).ReturnEnabled) << int(s);
  }
}

TEST(DownloaderStatus, EachRowStatusShowsItsIconAndProgressCell) {
  const struct {
    TSoftUpdateStatus status;
    TStatusIcon icon;
    bool bar;
    int percent;
    const char* text;
    const char* right;
  } cases[] = {
      {susNone, TStatusIcon::Waiting, false, 0, "none", ""},
      {susWaitforConnection, TStatusIcon::Waiting, false, 0, "connecting", ""},
      {susDownLoading, TStatusIcon::Downloading, true, 37, "37.5%", "1.0 MB/s"},
      {susPause, TStatusIcon::Error, true, 37, "37.5%", "paused"},
      {susStop, TStatusIcon::Error, false, 0, "stopped", ""},
      {susDownLoadComplete, TStatusIcon::Downloading, true, 100, "100.0%", ""},
      {susSetuping, TStatusIcon::Downloading, false, 0, "installing", ""},
      {susSetupFailure, TStatusIcon::None, false, 0, "failed", ""},
      {susSetupComplete, TStatusIcon::Downloaded, false, 0, "done", ""},
  };
  // Every row is asked with the same figures (37, "37.5%", "1.0 MB"), so any difference comes from
  // the status alone. Downloading appends /s to the speed on the right, pause puts the paused text
  // there instead, and states without a bar show their own status text.
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.status));
    EXPECT_EQ(StatusIconOf(c.status), c.icon);
    const TProgressCell cell = ProgressCellOf(c.status, 37, "37.5%", "1.0 MB", Texts());
    EXPECT_EQ(cell.Bar, c.bar);
    // Percent is checked only where a bar is drawn.
    if (c.bar) {
      EXPECT_EQ(cell.Percent, c.percent);
    }
    EXPECT_EQ(cell.Text, c.text);
    EXPECT_EQ(cell.RightText, c.right);
  }
  // A percent above 100 is clamped to 100.
  EXPECT_EQ(ProgressCellOf(susDownLoading, 250, "", "", Texts()).Percent, 100);
}

TEST(DownloaderStatus, ARunIsCompleteOnlyWhenEveryFileIsInPlace) {
  // Only susSetupComplete counts as placed; a failed file, or one still downloading, keeps the run
  // open.
  EXPECT_TRUE(EveryFilePlaced({susSetupComplete, susSetupComplete}));
  EXPECT_FALSE(EveryFilePlaced({susSetupComplete, susSetupFailure}));
  EXPECT_FALSE(EveryFilePlaced({susSetupComplete, susDownLoading}));
  // A run with no files counts as complete.
  EXPECT_TRUE(EveryFilePlaced({}));
}

TEST(DownloaderStatus, LayoutFollowsTheClientSize) {
  // The client area is 726 by 552 and each button is 104 by 30.
  const TDownloaderLayout l = DownloaderLayout(726, 552, 104, 30);
  // Cancel sits 5 from the right edge and 10 from the bottom: left 617, top 512.
  EXPECT_EQ(l.Cancel.Left, 726 - 5 - 104);
  EXPECT_EQ(l.Cancel.Top, 552 - 10 - 30);
  // Return sits 16 to the left of Cancel: 617 - 16 - 104 = 497.
  EXPECT_EQ(l.Return.Left, l.Cancel.Left - 16 - 104);
  EXPECT_EQ(l.Return.Top, l.Cancel.Top);
  EXPECT_EQ(l.ListFrame.Left, 5);
  EXPECT_EQ(l.ListFrame.Top, 5);
  // The list frame runs from 5 to 716 across, a width of 711, and down to 5 above the buttons,
  // which is 507.
  EXPECT_EQ(l.ListFrame.Left + l.ListFrame.Width, 726 - 10);
  EXPECT_EQ(l.ListFrame.Top + l.ListFrame.Height, l.Cancel.Top - 5);
  // The fixed columns of 48, 160 and 30 come off the width of 711, leaving 473; the file column
  // takes 60 percent of that, 283 after truncation, and the version column gets the remaining 190.
  const int rest = l.ListFrame.Width - 48 - 160 - 30;
  EXPECT_EQ(l.FileColumnWidth, rest * 60 / 100);
  EXPECT_EQ(l.FileColumnWidth + l.VersionColumnWidth, rest);
  // A long status title widens its column at the others' cost.
  const TDownloaderLayout wide = DownloaderLayout(726, 552, 104, 30, 70);
  // A status title width of 70 replaces the 48 and takes the extra 22 from the file and version
  // columns; a width under 48 still leaves 48.
  EXPECT_EQ(wide.StatusColumnWidth, 70);
  EXPECT_EQ(wide.FileColumnWidth + wide.VersionColumnWidth, rest - 22);
  EXPECT_EQ(DownloaderLayout(726, 552, 104, 30, 30).StatusColumnWidth, 48);
  // Too small a window gives no negative sizes.
  const TDownloaderLayout tiny = DownloaderLayout(100, 40, 104, 30);
  EXPECT_GE(tiny.ListFrame.Width, 0);
  EXPECT_GE(tiny.ListFrame.Height, 0);
  EXPECT_EQ(tiny.FileColumnWidth, 0);
}

TEST(HistoryText, TheLineNamesTheRepairTimeAndTheFile) {
  TLocaleDateFormat format;
  format.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  format.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
  // The value is a day count with the time as a fraction: 0.88125 of a day is 21 hours 9 minutes,
  // shown as 09:09 PM.
  EXPECT_EQ(FormatHistoryDate(41459.88125, format), "Thursday July 4, 2013 - 09:09 PM");
  EXPECT_EQ(FormatHistoryDate(41459.0, format), "Thursday July 4, 2013 - 12:00 AM");
  // Midnight shows as 12:00 AM and noon as 12:00 PM.
  EXPECT_EQ(FormatHistoryDate(41459.5, format), "Thursday July 4, 2013 - 12:00 PM");
  TFixHisRec r;
  r.FixDate = 41459.88125;
  r.FileName = "a.dll";
  // The pattern takes the formatted date first and the file name second.
  EXPECT_EQ(HistoryLine("%s: %s was put back", r, format), "Thursday July 4, 2013 - 09:09 PM: a.dll was put back");
}

}  // namespace
