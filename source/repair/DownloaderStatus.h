#pragma once
// The repair window's rules without its window: its run states, which
// buttons each state enables, what a row shows in its status and progress
// columns, when a run is complete, and where the controls go. Portable.
#include <cstdint>
#include <string>
#include <vector>

#include "DownloadStatus.h"

// State of the window's run. Kept in this order.
enum TTaskStatus : uint8_t {
  dltsNone,
  dltsUpdating,  // files are being processed
  dltsAbort,     // the user stopped the run
  dltsUpdated,   // every file was put in place
};

// The window's texts (section "TFormDownloader", keys the field names).
struct TDownloaderLanguageRec {
  std::string vdtFilesHeaderCol_0;
  std::string vdtFilesHeaderCol_1;
  std::string vdtFilesHeaderCol_2;
  std::string varNone;
  std::string varWaitforConnect;
  std::string btnCancel_Caption;
  std::string btnReturn_Caption;
  std::string varStop;
  std::string varPause;
  std::string varSetuping;
  std::string varSetupFailure;
  std::string varSetupCompleted;
  std::string varProcessComplete;
  std::string varDownloadPause;
};

struct TDownloaderButtons {
  bool CancelEnabled = false;
  bool ReturnEnabled = false;
};

// dltsUpdating: Cancel only; dltsAbort and dltsUpdated: Return only; dltsNone:
// Return only, so a window whose run never started can still be left.
TDownloaderButtons DownloaderButtons(TTaskStatus status);

// The icon of the status column.
enum class TStatusIcon : uint8_t { None, Waiting, Downloading, Error, Downloaded };
TStatusIcon StatusIconOf(TSoftUpdateStatus status);

// What the progress column of a row shows: a text alone, or a bar filled to
// Percent with a text under it and one to its right.
struct TProgressCell {
  bool Bar = false;
  int Percent = 0;         // 0..100
  std::string Text;        // alone, or under the bar
  std::string RightText;   // beside the bar: the speed, or the paused text
};

// `speedText` is the speed already written as the window writes sizes ("1.2 MB").
TProgressCell ProgressCellOf(TSoftUpdateStatus status, int32_t process, const std::string& percentage,
                             const std::string& speedText, const TDownloaderLanguageRec& texts);

// True when every row's file is in place (also for no rows: nothing is left to do).
bool EveryFilePlaced(const std::vector<TSoftUpdateStatus>& rows);

// Minimum widths of the status and progress columns.
inline constexpr int kStatusColumnWidth = 48;
inline constexpr int kProgressColumnMinWidth = 160;

struct TDownloaderBox {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct TDownloaderLayout {
  TDownloaderBox Cancel;
  TDownloaderBox Return;
  TDownloaderBox ListFrame;  // the frame around the list; the list sits one pixel inside
  int StatusColumnWidth = kStatusColumnWidth;
  int FileColumnWidth = 0;
  int VersionColumnWidth = 0;
  int ProgressColumnWidth = kProgressColumnMinWidth;
};

// Cancel at the bottom right (5 from the right, 10 from the bottom), Return
// 16 pixels to its left; the list frame from (5, 5) to 10 short of the right
// edge and 5 above the buttons; of the width left after the status and
// progress columns and 30 pixels, the file column takes 60 % and the version
// column 40 %. The status column is 48 wide, or as wide as its title needs.
TDownloaderLayout DownloaderLayout(int clientWidth, int clientHeight, int buttonWidth, int buttonHeight,
                                   int statusTitleWidth = 0);
