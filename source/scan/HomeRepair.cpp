// The home page's repair: each listed file fetched from the file-download
// server straight to its place, one transfer at a time.
#include "HomeFrm.h"

#include <windows.h>

#include <exception>

#include "CommFuncLibs.h"
#include "Config.h"
#include "Download.h"
#include "HomeErrorList.h"
#include "HomeLayout.h"
#include "HomeRepairFiles.h"
#include "HomeRepairRules.h"
#include "MessagePump.h"
#include "MessageWait.h"
#include "POPaintBox.h"
#include "ProcessObjects.h"
#include "ReDirFunc.h"
#include "TextFormat.h"
#include "VirtualTree.h"

using namespace HomeLayout;

TDllErrorInfo* TFormHome::RowData(PVirtualNode row) const {
  return vdtDllErrors ? vdtDllErrors->GetNodeData<TDllErrorInfo>(row) : nullptr;
}

void TFormHome::pBtnFixErrorsClick() {
  const TBusyScope busy(*this);
  if (busy.Nested()) return;
  std::exception_ptr error;
  try {
    EnableMainMenu(false);
    FFixedErrorFiles = 0;
    FRepairedFiles = 0;
    FFixResultText.clear();
    FScanNotPossible = false;
    SetHomeFixProcess(0);
    FStopFix = false;
    FNeedFixedTotalFiles = FTotalErrorFiles;
    SetHomeCurrentStatus(hcsFixing);
    pbTopScan->Repaint();
    ProcessMessages();
    if (!busy.Alive()) return;
    SetFileRowsStatus(vdtDllErrors->Model(), dlsFixInit);
    while (!FStopFix && FixNextFile())
      if (!busy.Alive()) return;
  } catch (...) {
    error = std::current_exception();
  }
  if (!busy.Alive()) return;
  FCurrentFixingNode = nullptr;
  SaveSettings();
  EnableMainMenu(true);
  SetHomeCurrentStatus(FileRowCount(vdtDllErrors->Model()) > 0 ? hcsScanStop : hcsInit);
  // After the state: entering hcsInit resets the page.
  FFixResultText = FormatText(FHomeContentInfo.FixResult,
                              {std::to_string(FRepairedFiles), std::to_string(FNeedFixedTotalFiles)});
  pbTopScan->Invalidate();
  if (error) std::rethrow_exception(error);
}

void TFormHome::pBtnCacelFixClick() {
  if (FCurDownloadThread) FCurDownloadThread->SetStatus(tsStoping);
  FStopFix = true;
  SetHomeCurrentStatus(hcsScanFinished);
  pbTopScan->Invalidate();
}

bool TFormHome::FixNextFile() {
  PVirtualNode row = FirstPendingFileRow(vdtDllErrors->Model());
  if (!row) {
    FCurDownloadThread.reset();
    SetHomeCurrentStatus(hcsFixFinished);
    return false;
  }
  SetHomeCurrentStatus(hcsFixing);
  FCurrentFixingNode = row;
  FCurDownloadThread.reset();
  RepairRow(row);
  return true;
}

void TFormHome::RepairRow(PVirtualNode row) {
  const TDllErrorInfo file = *RowData(row);
  const std::string target = HomeTargetPath(GetWindowsFolder(), file);
  const std::string url = HomeDownloadUrl(AppCongfig().FileServer(), FSystemInfo, file);
  const std::string receiving = HomeReceivingPath(target);
  // One left by a crash or a power loss during an earlier repair.
  DiscardReceivedFile(receiving);
  // The size query keeps the window alive while it waits: a cancel or a page
  // switch may come meanwhile.
  const int32_t size = GetRemoteFileSize(url);
  if (Retired()) return;
  if (size == 0 || FStopFix) {  // a cancelled row fails as it does in its transfer
    MarkRowFailed(row);
    return;
  }
  if (!PrepareTargetFolder(target)) {
    // No place for the file: it went on the skip list and counts as dealt with.
    RowRepaired(row, false);
    return;
  }
  // The file arrives under another name beside its place and takes the
  // place only once whole, so a failed or stopped transfer never leaves a
  // partial file where later scans would count the file as present.
  FReceivingPath = receiving;
  FCurDownloadThread = std::make_unique<TDownload>(size, url, receiving);
  TDownload& download = *FCurDownloadThread;
  download.SetNode(row);
  download.OnPercentChange = TPercentChangeEvent::Bind<&TFormHome::OnFixPercentChange>(this);
  RowData(row)->DownLoadInfo.Status = dlsPlaying;
  vdtDllErrors->RepaintNode(row);
  vdtDllErrors->ScrollIntoView(row);
  download.Resume();
  WaitWithMessages(download.Handle());
  if (Retired()) {
    // Switched away meanwhile: the stopped transfer's bytes go, nothing is placed.
    DiscardReceivedFile(receiving);
    return;
  }

  TDllErrorInfo* info = RowData(row);
  const bool failedInTransfer = info->DownLoadInfo.Status == dlsFailer;
  if (!failedInTransfer && TransferComplete(download, size) &&
      PlaceReceivedFile(receiving, target, size, file.FileSize)) {
    FReceivingPath.clear();
    RowRepaired(row, true);
    return;
  }
  DiscardReceivedFile(receiving);
  FReceivingPath.clear();
  if (!failedInTransfer) MarkRowFailed(row);
}

std::string TFormHome::RowStatus(PVirtualNode row) const {
  const TDllErrorInfo* info = RowData(row);
  if (!info || info->IsFather) return {};
  return RowStatusText(info->DownLoadInfo, FHomeContentInfo.Fixing, FHomeContentInfo.FixFailed);
}

void TFormHome::MarkRowFailed(PVirtualNode row) {
  TDllErrorInfo* info = RowData(row);
  if (!info) return;
  info->DownLoadInfo.PriorPercent = 0;
  info->DownLoadInfo.CurrentPercent = 0;
  info->DownLoadInfo.Status = dlsFailer;
  ++FFixedErrorFiles;
  IniOptions().SetLastRepairedCount(FRepairedFiles);
  SetHomeFixProcess(FNeedFixedTotalFiles > 0 ? static_cast<double>(FFixedErrorFiles) / FNeedFixedTotalFiles : 1.0);
  vdtDllErrors->RepaintNode(row);
  ProcessMessages();
}

void TFormHome::RowRepaired(PVirtualNode row, bool placed) {
  if (TDllErrorInfo* info = RowData(row)) info->DownLoadInfo.Status = dlsSuccess;
  if (FCurrentFixingNode == row) FCurrentFixingNode = nullptr;
  RemoveRepairedRow(*vdtDllErrors, FGroups, row);
  if (FTotalErrorFiles > 0) SetTotalErrorFiles(FTotalErrorFiles - 1);
  ++FFixedErrorFiles;
  if (placed) ++FRepairedFiles;
  pbScore->Invalidate();
  SetHomeFixProcess(FNeedFixedTotalFiles > 0 ? static_cast<double>(FFixedErrorFiles) / FNeedFixedTotalFiles : 1.0);
  IniOptions().SetconfigLastFixErrorCount(FFixedErrorFiles);
  IniOptions().SetLastRepairedCount(FRepairedFiles);
  IniOptions().SetHomeScanTotalFiles(FTotalErrorFiles);
  SaveHomeData();
  pbTopScan->Invalidate();
  ProcessMessages();
}

void TFormHome::OnFixPercentChange(void* ANode, double APercent) {
  try {
    auto* row = static_cast<PVirtualNode>(ANode);
    TDllErrorInfo* info = RowData(row);
    if (!info) return;
    const int shownBefore = ShownPercent(info->DownLoadInfo);
    if (APercent == -1.0) {
      MarkRowFailed(row);
    } else {
      // 1.0 only says every byte arrived: the row goes once the file is in place.
      info->DownLoadInfo.CurrentPercent = APercent;
      while (!FStopFix && ClimbShownPercent(info->DownLoadInfo)) {
        Sleep(kPercentStepMs);
        ShowFixProgress(row);
        ProcessMessages();
        if (Retired()) return;
      }
    }
    // Most chunks move nothing shown: those are not painted again.
    if (APercent == -1.0 || ShownPercent(info->DownLoadInfo) != shownBefore) ShowFixProgress(row);
    ProcessMessages();
  } catch (...) {
    // Progress is shown as far as it can be; the transfer goes on.
  }
}

void TFormHome::ShowFixProgress(PVirtualNode row) {
  vdtDllErrors->RepaintNode(row);
  // The bar, the Cancel button and the "Fixing" line; the gauge is left alone.
  pbTopScan->InvalidateRect(RECT{0, kBarTop - 6, pbScore->Left(), kTopHeight});
}



void TFormHome::DiscardUnplacedFile() {
  if (FReceivingPath.empty()) return;
  try {
    DiscardReceivedFile(FReceivingPath);
  } catch (...) {
    // Removed the next time this file is repaired.
  }
  FReceivingPath.clear();
}
