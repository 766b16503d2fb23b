// The home page's state table, health score and seven-day memory.
#include <gtest/gtest.h>

#include "HomeStatus.h"

TEST(HomeScore, ScoreResultAndNeedleAtTheBandEdges) {
  struct Case {
    int errors;
    int score;
    THomeScanResult result;
    float angle;
  } const cases[] = {
      {0, 100, hsrExcellent, 15.0f},   {1, 99, hsrExcellent, 11.0f},   {99, 85, hsrExcellent, -45.0f},
      {100, 84, hsrGood, -48.6f},      {550, 72, hsrGood, -91.8f},     {999, 60, hsrGood, -135.0f},
      {1000, 59, hsrLow, -136.0f},     {3000, 29, hsrLow, -166.0f},    {5000, 0, hsrLow, -195.0f},
      {5001, 0, hsrLow, -195.0f},      {1000000, 0, hsrLow, -195.0f},
  };
  // In the table the needle steps 4 degrees per point in the excellent band, 3.6 in the good band
  // and 1 in the low band, from 15 at score 100 to -195 at 0, and the score stays 0 past 5000
  // errors.
  for (const Case& c : cases) {
    // Each error count is run through score, band and needle angle in turn.
    const int score = HealthScore(c.errors);
    EXPECT_EQ(score, c.score) << c.errors;
    EXPECT_EQ(ScanResultOfScore(score), c.result) << c.errors;
    EXPECT_NEAR(NeedleAngleOfScore(score), c.angle, 1e-4) << c.errors;
  }
  EXPECT_EQ(GaugeCountColor(hsrExcellent), 0x58A218u);
  EXPECT_EQ(GaugeCountColor(hsrGood), 0xF7C045u);
  EXPECT_EQ(GaugeCountColor(hsrLow), 0xA00500u);
}

namespace {

// Names the visible controls in a fixed order, so each case's expected text must list them in that
// order.
std::string Shown(const THomeControlVisibility& v) {
  std::string s;
  if (v.Stop) s += "stop ";
  if (v.ReScan) s += "rescan ";
  if (v.FixErrors) s += "fix ";
  if (v.StartScan) s += "start ";
  if (v.CancelFix) s += "cancel ";
  if (v.ErrorList) s += "list ";
  if (v.Report) s += "report ";
  if (v.ScanPath) s += "path ";
  if (v.BottomText) s += "bottom ";
  return s;
}

}  // namespace

TEST(HomeView, ControlsShownInEachState) {
  struct Case {
    THomeCurrentStatus status;
    int errors;
    bool recent;
    bool report;
    const char* shown;
  } const cases[] = {
      {hcsNone, 0, false, false, "start bottom "},
      {hcsNone, 0, false, true, "start report bottom "},
      {hcsNone, 3, false, true, "start report bottom "},         // an old scan is forgotten
      {hcsNone, 3, true, true, "rescan fix list report "},       // a recent one is shown
      {hcsInit, 0, true, false, "start bottom "},
      {hcsScaning, 5, false, true, "stop list path "},
      {hcsScanFinished, 0, false, true, "start list report "},  // nothing found: the empty list
      {hcsScanFinished, 2, false, true, "rescan fix list report "},
      {hcsScanStop, 1, false, false, "rescan fix list "},
      {hcsScanStop, 0, false, false, "start list "},
      {hcsFixing, 4, true, true, "cancel list "},
      {hcsFixFinished, 0, true, true, "list "},
  };
  for (const Case& c : cases) {
    // The state, the error count, whether the last full scan is recent and whether a report exists
    // are what decide the controls.
    const THomeControlVisibility v = HomeControlVisibility({c.status, c.errors, c.recent, c.report});
    EXPECT_EQ(Shown(v), c.shown) << int(c.status) << " n=" << c.errors << " recent=" << c.recent;
  }
}

TEST(HomeView, BottomTitleAndGauge) {
  // The bottom title reads as scanning during a scan, and in the initial state only when the
  // second flag is set.
  EXPECT_FALSE(HomeBottomTitleIsScanning(hcsNone, false));
  EXPECT_FALSE(HomeBottomTitleIsScanning(hcsInit, false));
  EXPECT_TRUE(HomeBottomTitleIsScanning(hcsInit, true));
  EXPECT_TRUE(HomeBottomTitleIsScanning(hcsScaning, false));
  // The gauge shows a result while scanning and after a fix, and at hcsInit with the flag set, but
  // not at hcsNone without it.
  EXPECT_FALSE(HomeGaugeShowsResult(hcsNone, false));
  EXPECT_TRUE(HomeGaugeShowsResult(hcsInit, true));
  EXPECT_TRUE(HomeGaugeShowsResult(hcsScaning, false));
  EXPECT_TRUE(HomeGaugeShowsResult(hcsFixFinished, false));
}

TEST(HomeMemory, AFullScanIsRememberedForSevenWholeDays) {
  // A fixed now, noon on 10 March 2024, so the day counts are exact.
  const TDateTime now = EncodeDateTime(2024, 3, 10, 12, 0, 0, 0);
  EXPECT_TRUE(IsRecentFullScan(true, now, now));
  // 7.99 days is seven whole days and still remembered; eight days is not.
  EXPECT_TRUE(IsRecentFullScan(true, now - 7.99, now));
  EXPECT_FALSE(IsRecentFullScan(true, now - 8, now));
  EXPECT_TRUE(IsRecentFullScan(true, now + 2, now));  // a clock set back counts the same way
  EXPECT_FALSE(IsRecentFullScan(false, now, now));   // a stopped scan is not remembered
  EXPECT_FALSE(IsRecentFullScan(true, 0, now));      // never scanned
  EXPECT_EQ(WholeDaysBetween(now - 1 + 0.2 / 86400000.0, now), 1);  // half a millisecond of slack
}

TEST(HomeStatus, ShortEditionNames) {
  const struct {
    const char* name;
    const char* shortName;
  } cases[] = {
      {"Windows 7 Ultimate Edition Service Pack 1 64-bit", "Windows 7 Ultimate SP1 64-bit"},
      {"Windows XP Professional x64 Edition Service Pack 2", "Windows XP Professional x64 SP2"},
      {"Windows 10 Pro 64-bit", "Windows 10 Pro 64-bit"},
      {"", ""},
  };
  // Edition is dropped and Service Pack N becomes SPN, while shorter names and the empty name pass
  // unchanged.
  for (const auto& c : cases) EXPECT_EQ(ShortEditionName(c.name), c.shortName) << c.name;
}
