#pragma once
// The records a download task hands over: the description of one file to
// fetch, one status report, the report codes and the status a list keeps,
// and the progress figures every report carries.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DateTimeUtil.h"
#include "DownloadStatus.h"
#include "SystemTypes.h"

struct TSoftUpdateDetailInfo {
  void* ResultNode = nullptr;
  void* UpdateNode = nullptr;
  int64_t BaseID = 0;
  int32_t ImageIndex = 0;
  TScanType ScanType = stSystemFile;
  TFileType FileType = ftNone;
  std::string FileName;
  int64_t FileSize = 0;  // 0: unknown (a game pack)
  std::string Sha256;    // lower-case hex; empty: unknown (system files are checked against the library)
  std::string FileVer;
  TDateTime CreationTime = 0;
  std::string DownLoadUrl;
  std::string SavePath;
  std::string DestPath;
  TSoftUpdateStatus UpdateStatus = susNone;
  TButtonState StopButtonState = ubsNormal;
  bool StopMoverOverControl = false;
  int32_t Process = 0;
  double Speed = 0;
  std::string Percentage;
  RECT Download_Button_Rect{};
  RECT Open_Button_Rect{};
  RECT BtnStopRect{};
  std::string Description;
};
using TSoftUpdateDetailList = std::vector<TSoftUpdateDetailInfo>;

// One status report.
struct TDownLoadTask {
  int32_t Process = 0;
  double Speed = 0;
  std::string Percentage;
  void* Node = nullptr;
};
using PDownLoadTask = TDownLoadTask*;

// The window message of a task report: WPARAM the TDownLoadTask, which the
// receiver frees (TakeDownLoadTask), LPARAM the TDownLoadStatus code.
inline constexpr UINT WM_DOWNLOAD_TASK = 2025;

// Re-owns the record of a WM_DOWNLOAD_TASK message.
inline std::unique_ptr<TDownLoadTask> TakeDownLoadTask(WPARAM wp) {
  return std::unique_ptr<TDownLoadTask>(reinterpret_cast<TDownLoadTask*>(wp));
}

// The list status of a report code.
TSoftUpdateStatus SoftUpdateStatusOf(TDownLoadStatus code);
// Copies the status and the figures of a report into a file's row.
void ApplyReport(TSoftUpdateDetailInfo& row, const TDownLoadTask& report, TDownLoadStatus code);

// Progress figures from the bytes in the file, the total size, the bytes
// received by this run and the milliseconds since receiving began.
// "37.5%"; empty while the total is not above 0.
std::string PercentText(int64_t done, int64_t total);
// Rounded to the nearest integer (the repair window's task); 0 without a total.
int32_t PercentRounded(int64_t done, int64_t total);
// The floor (the pooled task); 0 without a total.
int32_t PercentFloor(int64_t done, int64_t total);
// Bytes per whole second elapsed; 0 before the first whole second.
double SpeedFigure(int64_t received, uint32_t elapsedMs);
