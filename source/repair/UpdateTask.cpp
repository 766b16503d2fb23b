/*
 * Maps report codes to list statuses and derives the percent and speed figures that the reports
 * carry.
 */
#include "UpdateTask.h"

#include <cmath>
#include <cstdio>

TSoftUpdateStatus SoftUpdateStatusOf(TDownLoadStatus code) {
  switch (code) {
    case dsWaitforConnection: return susWaitforConnection;
    case dsDownProcUpdate: return susDownLoading;
    case dsPause: return susPause;
    case dsStop:
    // Stopped and failed both show as stopped in the list.
    case dsFailer: return susStop;
    case dsDownLoadComplete: return susDownLoadComplete;
    case dsSetuping: return susSetuping;
    case dsSetupFailure: return susSetupFailure;
    case dsSetupComplete: return susSetupComplete;
    default: return susNone;
  }
}

void ApplyReport(TSoftUpdateDetailInfo& row, const TDownLoadTask& report, TDownLoadStatus code) {
  row.UpdateStatus = SoftUpdateStatusOf(code);
  row.Process = report.Process;
  row.Speed = report.Speed;
  row.Percentage = report.Percentage;
}

std::string PercentText(int64_t done, int64_t total) {
  if (total <= 0) return "";
  char text[32];
  // 375 of 1000 gives "37.5%".
  std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(done) * 100.0 / static_cast<double>(total));
  return text;
}

int32_t PercentRounded(int64_t done, int64_t total) {
  if (total <= 0) return 0;
  // Nearest integer, halves away from zero: 2 of 3 gives 66.67, so 67.
  return static_cast<int32_t>(std::lround(static_cast<double>(done) * 100.0 / static_cast<double>(total)));
}

int32_t PercentFloor(int64_t done, int64_t total) {
  if (total <= 0) return 0;
  // 2 of 3 gives 66.67, floored to 66.
  return static_cast<int32_t>(std::floor(static_cast<double>(done) / static_cast<double>(total) * 100.0));
}

double SpeedFigure(int64_t received, uint32_t elapsedMs) {
  // Whole seconds only: 1999 ms counts as 1, so 4000 bytes give 4000 per second; under 1000 ms
  // gives 0.
  const uint32_t seconds = elapsedMs / 1000;
  return seconds == 0 ? 0.0 : static_cast<double>(received) / seconds;
}
