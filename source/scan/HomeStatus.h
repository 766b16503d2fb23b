#pragma once
#include <string>
// The home page's rules without its window: its states, which controls each
// state shows, the health score of an error count with the gauge it gives,
// and the seven-day memory of the last full scan. Portable.
#include <cstdint>

#include "DateTimeUtil.h"

// Page state. Stored nowhere, but kept in this order.
enum THomeCurrentStatus : uint8_t {
  hcsNone,
  hcsInit,
  hcsScaning,
  hcsScanFinished,
  hcsScanStop,
  hcsFixInit,  // never entered
  hcsFixing,
  hcsFixFinished,
};

// Result class of a health score; the page never sets hsrNone.
enum THomeScanResult : uint8_t { hsrLow, hsrGood, hsrExcellent, hsrNone };

// What the visibility of the page's controls depends on.
struct THomeViewInput {
  THomeCurrentStatus Status = hcsNone;
  int TotalErrorFiles = 0;
  bool RecentFullScan = false;  // IsRecentFullScan
  bool ReportExists = false;    // "ScanReport.htm" is in the application folder
};

struct THomeControlVisibility {
  bool Stop = false;        // pbtnStop
  bool ReScan = false;      // pBtnReScan
  bool FixErrors = false;   // pBtnFixErrors
  bool StartScan = false;   // pBtnStartScan
  bool CancelFix = false;   // pBtnCacelFix
  bool ErrorList = false;   // vdtDllErrors
  bool Report = false;      // plblReport and its picture
  bool ScanPath = false;    // lblScanPath and lblCurScanPathDes
  bool BottomText = false;  // pblBottomConent
};

THomeControlVisibility HomeControlVisibility(const THomeViewInput& in);

// The bottom title reads "scanning" (BottomScaningTitle) rather than the
// normal one when the state is beyond hcsInit or the list is shown.
bool HomeBottomTitleIsScanning(THomeCurrentStatus status, bool errorListVisible);

// The gauge shows the count and the needle: while scanning and later, and
// before a scan when the last full scan is recent.
bool HomeGaugeShowsResult(THomeCurrentStatus status, bool recentFullScan);

// Health score 0..100 of n missing files.
int HealthScore(int n);
THomeScanResult ScanResultOfScore(int score);
// Needle angle in degrees, turned clockwise from pointing right.
float NeedleAngleOfScore(int score);
// Colour (0xRRGGBB) of the count in the gauge.
uint32_t GaugeCountColor(THomeScanResult result);

// Whole days between two moments, whichever comes first (as the run-time's
// DaysBetween: the difference truncated, half a millisecond of slack).
int64_t WholeDaysBetween(TDateTime a, TDateTime b);

// The last full scan is remembered for seven days.
bool IsRecentFullScan(bool homeFullScan, TDateTime homeScanDate, TDateTime now);

// A Windows edition's name for a place too narrow for it: " Edition" left
// out and "Service Pack n" written "SPn" ("Windows 7 Ultimate Edition
// Service Pack 1 64-bit" -> "Windows 7 Ultimate SP1 64-bit").
std::string ShortEditionName(std::string name);
