/*
 * Runs one download on a thread that owns and frees its TUpdate. Run hands the object over and
 * returns a shared control. Execute creates a pre-sized partial file, starts a TDownload whose
 * callbacks store the byte counts, and polls its status to post progress, then renames and places
 * the file. Finish runs after Execute whether Execute returned or threw, stopping the transfer and
 * deleting any partial file left behind. The owner can only set the control's abort flag, which
 * Execute checks between polls, and wait on the thread handle.
 */
#include "Update.h"

#include <process.h>

#include "CommFuncLibs.h"
#include "DownloadPlacement.h"
#include "ReDirFunc.h"
#include "UiThread.h"

DWORD TUpdateControl::WaitFor(DWORD timeoutMs) const {
  // No handle means Run could not start the thread, so there is nothing to wait for.
  if (!FThread) return WAIT_OBJECT_0;
  if (IsUiThread()) return WaitWithUiWork(FThread.get(), timeoutMs);
  return WaitForSingleObject(FThread.get(), timeoutMs);
}

TUpdate::TUpdate(bool /*CreateSuspended: the thread starts with Run*/, void* VirtualNode, TScanType ScanType,
                 const std::string& FileName, const std::string& SavePath, const std::string& DestPath,
                 const std::string& DownloadURL)
    : m_Virtual_Node(VirtualNode),
      m_ScanType(ScanType),
      m_SavePath(SavePath),
      m_DestPath(DestPath),
      m_DownloadURL(DownloadURL),
      m_FileName(FileName) {}

std::shared_ptr<TUpdateControl> TUpdate::Run(std::unique_ptr<TUpdate> update) {
  std::shared_ptr<TUpdateControl> control = update->FControl;
  // Created suspended so the thread cannot run and free the object before its handle is stored and
  // ownership is released here.
  const uintptr_t thread = _beginthreadex(nullptr, 0, &TUpdate::ThreadEntry, update.get(), CREATE_SUSPENDED, nullptr);
  if (thread == 0) return control;  // the update is dropped unrun; WaitFor returns at once
  control->FThread = OwnHandle(reinterpret_cast<HANDLE>(thread));
  update.release();  // the thread owns it now
  ResumeThread(control->FThread.get());
  return control;
}

unsigned __stdcall TUpdate::ThreadEntry(void* self) {
  std::unique_ptr<TUpdate> update(static_cast<TUpdate*>(self));
  try {
    // An exception from Execute is swallowed so that Finish still runs; the object itself is freed
    // when ThreadEntry returns.
    update->Execute();
  } catch (...) {
  }
  try {
    update->Finish();
  } catch (...) {
  }
  return 0;
}

void TUpdate::Post(const std::string& text, TDownLoadStatus code, double speed, int32_t percent) {
  if (!m_Form_Handle) return;
  auto report = std::make_unique<TDownLoadTask>(TDownLoadTask{percent, speed, text, m_Virtual_Node});
  // If posting fails, the unique_ptr frees the report here instead.
  if (PostMessageW(m_Form_Handle, WM_DOWNLOAD_TASK, reinterpret_cast<WPARAM>(report.get()), code))
    report.release();  // the receiver frees it
}

void TUpdate::PostFigures(TDownLoadStatus code) {
  const int64_t done = m_ResDownloadSize.load();
  Post(PercentText(done, m_FileSize), code, SpeedFigure(m_ResThisDownLoadSize.load(), GetTickCount() - m_StartTime),
       PercentRounded(done, m_FileSize));
}

bool TUpdate::PrepareDownload() {
  if (!PrepareSaveFolder(m_SavePath)) return false;
  m_ResDownloadSize = 0;
  m_ResThisDownLoadSize = 0;
  m_FileSize = GetRemoteFileSize(m_DownloadURL);
  // No size, or none announced (-1): nothing to fetch into.
  if (m_FileSize <= 0) return false;
  m_RpcFileName = FreeRpcFileName(m_SavePath, m_FileName);
  // The name is cleared so that Finish does not look for this file.
  if (!CreateSizedFile(m_RpcFileName, m_FileSize)) {
    m_RpcFileName.clear();
    return false;
  }
  return true;
}

bool TUpdate::StartDownload() {
  m_DownloadThread = std::make_unique<TDownload>(
      1, 0, 0, static_cast<int32_t>(m_FileSize), m_DownloadURL, m_RpcFileName,
      TOffsetDownLoadChange::Bind<&TUpdate::OffsetDownLoadChange>(this),
      TDownloadSizeChange::Bind<&TUpdate::DownloadSizeChange>(this));
  return true;
}

void TUpdate::OffsetDownLoadChange(int32_t, int32_t offset) { m_ResDownloadSize = offset; }
void TUpdate::DownloadSizeChange(int32_t, int32_t size) { m_ResThisDownLoadSize = size; }

void TUpdate::Execute() {
  Post("", dsWaitforConnection, 0, 0);
  if (!PrepareDownload() || !StartDownload()) {
    Post("0.0%", dsFailer, 0, 0);
    return;
  }
  Sleep(300);
  // Polls every 10 ms until the transfer is receiving or has already stopped or failed; an abort
  // during this wait reports dsPause.
  for (;;) {
    const TTheadStatus status = m_DownloadThread->Status();
    if (status == tsDownLoading || status == tsStoped || status == tsFailer) break;
    if (Terminated()) {
      PostFigures(dsPause);
      return;
    }
    Sleep(10);
  }
  m_StartTime = GetTickCount();
  for (;;) {
    if (Terminated()) {
      PostFigures(dsPause);
      return;
    }
    const TTheadStatus status = m_DownloadThread->Status();
    // A transfer that ends with all bytes in the file is not treated as a failure: it falls
    // through and the size check below completes it.
    if ((status == tsStoped || status == tsFailer) && m_ResDownloadSize.load() < m_FileSize) {
      PostFigures(dsStop);
      return;
    }
    PostFigures(dsDownProcUpdate);
    Sleep(500);
    // Checked after the sleep, and completion needs the offset to equal the size exactly.
    if (m_ResDownloadSize.load() == m_FileSize) {
      RenameDownloadedFile();
      Sleep(100);
      Post("100.0%", dsDownLoadComplete, 0, 100);
      SetupFile();
      return;
    }
  }
}

void TUpdate::RenameDownloadedFile() {
  // The transfer holds the partial file open until its thread ends.
  if (m_DownloadThread) m_DownloadThread->WaitFor(TDownload::kTimeoutMs);
  ::RenameDownloadedFile(m_RpcFileName, m_SavePath + m_FileName);
}

void TUpdate::SetupFile() {
  Post("100.0", dsSetuping, 0, 100);
  // Custom files end at dsSetuping, with no placement and no final setup report.
  if (m_ScanType == stCustomFile) return;
  const bool placed =
      PlaceDownloadedFile(m_SavePath + m_FileName, m_DestPath, m_FileName, m_FileSize, m_DescribedSize);
  Post("100.0", placed ? dsSetupComplete : dsSetupFailure, 0, 100);
}

void TUpdate::Finish() {
  if (m_DownloadThread) {
    m_DownloadThread->SetStatus(tsStoped);
    m_DownloadThread->WaitFor(5000);
    m_DownloadThread.reset();
  }
  // When the rename succeeded the partial name no longer exists, so only a stopped or failed run's
  // file is deleted here.
  if (!m_RpcFileName.empty() && RedirFileExists(m_RpcFileName)) RedirDeleteFile(m_RpcFileName);
}
