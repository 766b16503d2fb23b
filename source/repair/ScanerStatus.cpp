/*
 * Pure functions for the scanner page: notebook page names, the page after a walk, the kind set
 * and "select all" state from the check boxes, the pending summary request, and count and
 * elapsed-time texts.
 */
#include "ScanerStatus.h"

#include <cstdio>

#include "TextUtils.h"

const char* ScanerPageName(TScanerPage page) {
  switch (page) {
    case spInit: return "init";
    case spScaning: return "Scaning";
    case spNoResult: return "NoResult";
    case spHaveProblem: return "HaveProblem";
  }
  // Reached only for a value outside the four pages, which gets an empty name.
  return "";
}

TScanerPage PageAfterScan(int findings) { return findings > 0 ? spHaveProblem : spNoResult; }

TFileTypes KindsOfChecks(const TKindChecks& checks) {
  TFileTypes kinds;
  for (size_t i = 0; i < checks.size(); ++i)
    if (checks[i]) kinds.Include(kScanerKinds[i]);
  return kinds;
}

bool SelectAllOf(const TKindChecks& checks) {
  for (bool c : checks)
    if (!c) return false;
  return true;
}

bool MoreInfoActive(TRunStatus status) { return status == ssStop || status == ssComplete; }

TScanerRequest PendingRequest(bool autoScan, bool showDetails, bool fixAll) {
  // The first set flag wins, so autoScan together with fixAll gives srScan.
  if (autoScan) return srScan;
  if (showDetails) return srShowDetails;
  if (fixAll) return srFixAll;
  return srNone;
}

std::string FormatCountText(const std::string& format, int count) {
  return ReplaceAll(format, "%d", std::to_string(count));
}

std::string ElapsedText(uint64_t milliseconds) {
  const uint64_t seconds = milliseconds / 1000;
  char text[32];
  // For example, 3,725,000 ms is 3725 s, which gives "01:02:05". Leftover milliseconds are
  // dropped.
  snprintf(text, sizeof text, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
           static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
  return text;
}
