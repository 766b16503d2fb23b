/*
 * Holds the window-free rules of a repair: a file's target path, its download URL, its received
 * name, and the step-by-step shown percent that RowStatusText and the progress line display.
 */
#include "HomeRepairRules.h"

#include <algorithm>
#include <cmath>

#include "CommText.h"
#include "ScanRules.h"

std::string HomeTargetPath(std::string_view windowsFolder, const TDllErrorInfo& row) {
  return LibraryEntryFullPath(windowsFolder, row.FilePath, row.FileName);
}

std::string HomeDownloadUrl(std::string_view fileServer, std::string_view edition, const TDllErrorInfo& row) {
  std::string folder = row.FilePath;
  std::replace(folder.begin(), folder.end(), '\\', '/');
  // An empty FilePath adds no folder, so the URL becomes edition + "/" + FileName with no doubled
  // slash.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return URLEncode(std::string(fileServer) + std::string(edition) + "/" + folder + row.FileName);
}

std::string HomeReceivingPath(std::string_view targetPath) { return std::string(targetPath) + ".kvpart"; }

bool ClimbShownPercent(TDownLoadInfo& info) {
  if (!(info.PriorPercent < info.CurrentPercent)) return false;
  // Each true call raises the shown percent by about one, which lets OnFixPercentChange animate
  // the row one step per sleep until it reaches the reported value.
  info.PriorPercent += 0.01;
  return true;
}

std::string RowStatusText(const TDownLoadInfo& info, std::string_view fixing, std::string_view failed) {
  switch (info.Status) {
    case dlsPlaying:
      return std::string(fixing) + std::to_string(ShownPercent(info)) + "%";
    case dlsFailer:
      return std::string(failed);
    default:
      return {};
  }
}

int ShownPercent(const TDownLoadInfo& info) {
  const double percent = std::round(info.PriorPercent * 100);
  // A negative or NaN PriorPercent fails this test and shows 0.
  if (!(percent > 0)) return 0;
  return percent >= 100 ? 100 : static_cast<int>(percent);
}
