/*
 * Turns the home page's state into decisions: which controls show in each status, and whether the
 * gauge shows a result. It also derives the health score from an error count, with its band,
 * needle angle and count colour. Further helpers decide whether the last full scan is recent and
 * shorten an edition name.
 */
#include "HomeStatus.h"

#include <cmath>

namespace {

bool IsIdle(THomeCurrentStatus s) { return s == hcsNone || s == hcsInit; }
bool IsScanEnd(THomeCurrentStatus s) { return s == hcsScanFinished || s == hcsScanStop; }

// Half a millisecond expressed in days, so a span a hair under a whole day from floating-point
// rounding still counts as that day.
constexpr double kHalfMilliSecond = 0.5 / 86400000.0;

}  // namespace

THomeControlVisibility HomeControlVisibility(const THomeViewInput& in) {
  const THomeCurrentStatus s = in.Status;
  const int n = in.TotalErrorFiles;
  THomeControlVisibility v;
  v.Stop = s == hcsScaning;
  v.FixErrors = (IsScanEnd(s) && n >= 1) || (IsIdle(s) && in.RecentFullScan && n > 0);
  v.ReScan = v.FixErrors;
  // Start Scan shows on an idle page when Fix is hidden, or after a scan that found no errors.
  v.StartScan = (!v.FixErrors && IsIdle(s)) || (n == 0 && IsScanEnd(s));
  v.CancelFix = s == hcsFixing;
  v.ErrorList = s == hcsScaning || IsScanEnd(s) || s == hcsFixing || s == hcsFixFinished ||
                (IsIdle(s) && v.FixErrors);
  v.Report = in.ReportExists && (IsIdle(s) || IsScanEnd(s));
  v.ScanPath = s == hcsScaning;
  v.BottomText = !v.ErrorList;
  return v;
}

bool HomeBottomTitleIsScanning(THomeCurrentStatus status, bool errorListVisible) {
  return status > hcsInit || errorListVisible;
}

bool HomeGaugeShowsResult(THomeCurrentStatus status, bool recentFullScan) {
  return status >= hcsScaning || recentFullScan;
}

int HealthScore(int n) {
  // The bands meet without gaps: 0 gives 100, 99 gives 85, 100 gives 84, 999 gives 60, 1000 gives
  // 59, and 5000 or more gives 0. Negative counts are treated as 0.
  if (n <= 99) return (100 - (n < 0 ? 0 : n)) * 15 / 100 + 85;
  if (n <= 999) return (1000 - n) * 24 / 900 + 60;
  if (n <= 5000) return (5000 - n) * 59 / 4000;
  return 0;
}

THomeScanResult ScanResultOfScore(int score) {
  if (score >= 85) return hsrExcellent;
  if (score >= 60) return hsrGood;
  return hsrLow;
}

float NeedleAngleOfScore(int score) {
  // The angles run on across bands: a score of 100 gives 15, 85 gives -45, 60 gives -135, and 0
  // gives -195.
  switch (ScanResultOfScore(score)) {
    case hsrExcellent:
      return static_cast<float>(15 - (100 - score) * 4);
    case hsrGood:
      return static_cast<float>(-45.0 - (85 - score) * 3.6);
    default:
      return static_cast<float>(-135 - (60 - score));
  }
}

uint32_t GaugeCountColor(THomeScanResult result) {
  switch (result) {
    case hsrExcellent:
      return 0x58A218;
    case hsrGood:
      return 0xF7C045;
    default:
      return 0xA00500;
  }
}

int64_t WholeDaysBetween(TDateTime a, TDateTime b) {
  const double span = std::fabs(a - b) + kHalfMilliSecond;
  // A NaN, infinite or huge span gives INT64_MAX, so such a scan never counts as recent.
  if (!std::isfinite(span) || span >= 9.2e18) return INT64_MAX;
  return static_cast<int64_t>(span);
}

bool IsRecentFullScan(bool homeFullScan, TDateTime homeScanDate, TDateTime now) {
  return homeFullScan && WholeDaysBetween(homeScanDate, now) <= 7;
}

std::string ShortEditionName(std::string name) {
  const auto drop = [&name](const std::string& what, const std::string& with) {
    // The search resumes after the inserted text; "Service Pack 2" becomes "SP2".
    for (size_t at = name.find(what); at != std::string::npos; at = name.find(what, at + with.size()))
      name.replace(at, what.size(), with);
  };
  drop(" Edition", "");
  drop("Service Pack ", "SP");
  return name;
}
