#pragma once
// The pooled, resumable download of one file (the game page's packs): it can
// be paused, cancelled and started again, and resumes where it stopped from
// the record kept beside its partial file (".RPC" and ".RPC.CFG").
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Download.h"
#include "ResumeRecord.h"
#include "UpdateTask.h"
#include "UpdateThreadClasses.h"

// The last path segment of a URL, "%20" read as a blank; empty when the URL
// cannot be split or the segment is no plain file name.
std::string GetFileNameFromURL(const std::string& url);

class TSoftwareUpdateTask : public TThreadUpdateTask {
 public:
  explicit TSoftwareUpdateTask(bool CreateSuspended = true);
  ~TSoftwareUpdateTask() override;

  void InitJob() override;
  void DoneJob() override;
  void DoJob() override;
  void DoSetupJob() override;
  void Pause() override;
  void Stop() override {}
  void Cancel() override;
  void NotifyRunProcess() {}

  const std::string& SavePath() const { return FSavePath; }
  void SetSavePath(const std::string& value) { FSavePath = value; }
  const std::string& DestPath() const { return FDestPath; }
  void SetDestPath(const std::string& value) { FDestPath = value; }
  TScanType ScanType() const { return FScanType; }
  void SetScanType(TScanType value) { FScanType = value; }
  TFileType FileType() const { return FFileType; }
  void SetFileType(TFileType value) { FFileType = value; }
  const std::string& DownLoadUrl() const { return FDownloadURL; }
  void SetDownLoadUrl(const std::string& value) { FDownloadURL = value; }
  // The size the file's description gives (0: unknown); a download of
  // another size is never copied into its destination.
  void SetDescribedSize(int64_t value) { FDescribedSize = value; }
  // The SHA-256 the file's description gives (a game list may carry one;
  // empty: none). A download that differs is never used, and deleted.
  void SetDescribedSha256(const std::string& value) { FDescribedSha256 = value; }
  bool SynchronizeTask() const { return FSynchronizeTask; }
  void SetSynchronizeTask(bool value) { FSynchronizeTask = value; }
  bool AutoSetup() const { return FAutoSetup; }
  void SetAutoSetup(bool value) { FAutoSetup = value; }
  // Runs on the task's thread, or with SynchronizeTask on the user-interface
  // thread; the record is reused by the next report.
  TCurrentRunStatus OnCurRunStatus;
  void* Node = nullptr;

  int64_t ResSize() const { return FResSize.load(); }
  int64_t ResDownloadSize() const { return FResDownloadSize.load(); }
  int64_t ResThisDownLoadSize() const { return FResThisDownLoadSize.load(); }
  const std::string& SoftDownLoadFileName() const { return FSoftDownLoadFileName; }

  // Consecutive failures to set up the resume record or to restart the
  // transfer after which the task pauses instead of retrying.
  static constexpr int kMaxRetries = 50;

 private:
  std::string RpcFileName() const { return FSavePath + FFileName + ".RPC"; }
  std::string CfgFileName() const { return RpcFileName() + ".CFG"; }
  bool LoadOrCreateConfig();
  bool LoadConfig();
  bool StartSegmentDownload();
  void SaveConfig();
  bool PrepareTransfer();
  void StopTransfer();
  void ReplaceTransfer(std::unique_ptr<TDownload> next);
  bool TransferIs(bool (*test)(TTheadStatus)) const;
  bool HasTransfer() const;
  bool GiveUpAfterRetries();
  void Requery();
  void Complete();
  void Finish();
  void Report(const std::string& text, TDownLoadStatus code, double speed, int32_t percent);
  void ReportFigures(TDownLoadStatus code, bool withSpeed);
  void ResetCounts();
  void StoreSegmentCount(std::array<int64_t, 3>& counts, std::atomic<int64_t>& total, int32_t index, int32_t value);
  void OffsetDownLoadChange(int32_t index, int32_t offset);
  void DownloadSizeChange(int32_t index, int32_t size);

  std::atomic<int64_t> FResThisDownLoadSize{0};
  std::atomic<int64_t> FResDownloadSize{0};
  std::atomic<bool> FTaskTerminate{true};
  int32_t FThreadCount = 1;
  TScanType FScanType = stCustomFile;
  TFileType FFileType = ftNone;
  std::string FFileName;
  std::string FSavePath;
  std::string FDestPath;
  std::string FDownloadURL;
  std::atomic<int64_t> FResSize{0};
  bool FFinished = false;
  uint32_t FStartTime = 0;
  TDLFBase FDLFBase;
  std::array<TDLFThread, 3> arDLFThread{};  // segments 1 and 2
  std::array<int64_t, 3> arThisDownloadSize{};
  std::array<int64_t, 3> arOffsetDownLoadSize{};
  std::string FSoftDownLoadFileName;
  bool FInit = false;
  bool FSynchronizeTask = false;
  TDownLoadStatus FDownLoadStatus = dsNone;
  bool FAutoSetup = false;
  std::unique_ptr<TDownLoadTask> FDownLoadTaskInfo;
  mutable std::mutex FTransferLock;  // guards the pointer; Pause and Cancel reach it from the UI thread
  std::unique_ptr<TDownload> FDownloadThread;
  std::string FDescribedSha256;
  int64_t FDescribedSize = 0;
  int FRetries = 0;
  std::string FValidator;  // version of the file the partial bytes came from
};

class TSoftwareUpdateTaskPool : public TThreadPool {
 public:
  // Makes TSoftwareUpdateTask tasks unless told otherwise.
  explicit TSoftwareUpdateTaskPool(TThreadTaskFactory ATaskType = nullptr, int32_t APoolSize = 0);
  ~TSoftwareUpdateTaskPool() override;

  // Replaces the pool's tasks by one per file of the list, which the pool
  // takes over; each gets its BaseID from its position. OnUpdateData lets the
  // owner make a row per file. The number of files; 0 for no list.
  int32_t GetUpdateTaskCount(std::unique_ptr<TSoftUpdateDetailList> AList);

  int32_t UpdateCount() const { return FUpdateCount; }
  void* ImagesList() const { return FImagesList; }
  void SetImagesList(void* value) { FImagesList = value; }
  // The record of a file loaded by GetUpdateTaskCount (owned by the pool).
  TSoftUpdateDetailInfo* Record(size_t index) const {
    return index < FRecords.size() ? FRecords[index].get() : nullptr;
  }

 protected:
  void AssignTaskData(int32_t AIndex, const TTaskItem& AItem) override;

 private:
  void* FImagesList = nullptr;
  int32_t FUpdateCount = 0;
  std::vector<std::unique_ptr<TSoftUpdateDetailInfo>> FRecords;
};
