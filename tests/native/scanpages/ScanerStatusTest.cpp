// The scanner page's rules: kind boxes, the page after a walk, the summary
// page's requests.
#include <gtest/gtest.h>

#include "ScanerStatus.h"

// The five boxes map in order to kinds: the first, third and fourth give dll, fon and exe, and the
// last gives sys. All five checked equal the full system-file set. Select-all turns off once any
// box, here the last, is cleared.
TEST(ScanerStatus, KindBoxes) {
  EXPECT_TRUE(KindsOfChecks({false, false, false, false, false}).Empty());
  EXPECT_EQ(KindsOfChecks({false, false, false, false, true}), (TFileTypes{ftSys}));
  EXPECT_EQ(KindsOfChecks({true, false, true, true, false}), (TFileTypes{ftDll, ftFon, ftExe}));
  EXPECT_EQ(KindsOfChecks({true, true, true, true, true}), kAllSystemFileTypes);
  EXPECT_TRUE(SelectAllOf({true, true, true, true, true}));
  EXPECT_FALSE(SelectAllOf({true, true, true, true, false}));
}

// Zero findings leads to the no-result page. The more-information link is active after a walk has
// stopped or completed, not before or during it.
TEST(ScanerStatus, PagesAndLinks) {
  EXPECT_EQ(PageAfterScan(0), spNoResult);
  EXPECT_EQ(PageAfterScan(3), spHaveProblem);
  EXPECT_STREQ(ScanerPageName(spHaveProblem), "HaveProblem");
  for (TRunStatus s : {ssNone, ssInit, ssScaning}) EXPECT_FALSE(MoreInfoActive(s));
  for (TRunStatus s : {ssStop, ssComplete}) EXPECT_TRUE(MoreInfoActive(s));
}

// When several requests are flagged, scan outranks details and details outrank fix-all, so exactly
// one request is returned.
TEST(ScanerStatus, SummaryRequestsInTheirOrder) {
  EXPECT_EQ(PendingRequest(false, false, false), srNone);
  EXPECT_EQ(PendingRequest(true, true, true), srScan);
  EXPECT_EQ(PendingRequest(false, true, true), srShowDetails);
  EXPECT_EQ(PendingRequest(false, false, true), srFixAll);
}

// Every %d in the template takes the count, and a template without one is left unchanged. Elapsed
// milliseconds round down to whole seconds, and hours may pass 24: 3723999 ms is 3723 s, which is
// 1 h 2 min 3 s.
TEST(ScanerStatus, CountAndElapsedTexts) {
  EXPECT_EQ(FormatCountText("Found: %d files (%d)", 12), "Found: 12 files (12)");
  EXPECT_EQ(FormatCountText("no place", 3), "no place");
  EXPECT_EQ(ElapsedText(0), "00:00:00");
  EXPECT_EQ(ElapsedText(3723999), "01:02:03");
  EXPECT_EQ(ElapsedText(90000000), "25:00:00");
}
