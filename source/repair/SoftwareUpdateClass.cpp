#include "SoftwareUpdateClass.h"

#include <windows.h>

#include <stdexcept>

#include "DownloadPlacement.h"
#include "FileBytes.h"
#include "HttpQuery.h"
#include "HttpUrl.h"
#include "ReDirFunc.h"
#include "StringConv.h"
#include "TextUtils.h"
#include "UiThread.h"
#include "UniqueHandle.h"

namespace {

// The byte counts of all pooled tasks are recomputed under one lock.
std::mutex& CountsLock() {
  static std::mutex lock;
  return lock;
}

// The remote size; a missing or unusable length counts as none.
int64_t RemoteSize(const std::string& url) {
  const int32_t size = QueryRemoteFileSize(url);
  return size > 0 ? size : 0;
}

bool IsStopped(TTheadStatus s) { return s == tsStoped || s == tsFailer; }
bool IsReceiving(TTheadStatus s) { return s == tsDownLoading; }

}  // namespace

std::string GetFileNameFromURL(const std::string& url) {
  const THttpUrl parts = SplitHttpUrl(url);
  if (!parts.Valid) return "";
  const std::string document = parts.Path.substr(parts.Path.find_last_of('/') + 1);
  std::string name;
  for (size_t at = 0; at < document.size(); ++at) {
    if (document.compare(at, 3, "%20") == 0) {
      name += ' ';
      at += 2;
    } else {
      name += document[at];
    }
  }
  // The name becomes part of local paths: only a plain file name will do.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/:*?\"<>|") != std::string::npos)
    return "";
  return name;
}

// ---- TSoftwareUpdateTask ----

TSoftwareUpdateTask::TSoftwareUpdateTask(bool /*CreateSuspended: always*/) {}

TSoftwareUpdateTask::~TSoftwareUpdateTask() { EndThread(); }

void TSoftwareUpdateTask::Report(const std::string& text, TDownLoadStatus code, double speed, int32_t percent) {
  if (!FDownLoadTaskInfo) return;
  FDownLoadTaskInfo->Process = percent;
  FDownLoadTaskInfo->Speed = speed;
  FDownLoadTaskInfo->Node = Node;
  FDownLoadTaskInfo->Percentage = text;
  FDownLoadStatus = code;
  if (!OnCurRunStatus) return;
  if (FSynchronizeTask)
    RunOnUiThread([this, code] { OnCurRunStatus(this, FDownLoadTaskInfo.get(), code); });
  else
    OnCurRunStatus(this, FDownLoadTaskInfo.get(), code);
}

void TSoftwareUpdateTask::ReportFigures(TDownLoadStatus code, bool withSpeed) {
  const int64_t done = FResDownloadSize.load();
  const int64_t total = FResSize.load();
  const double speed = withSpeed ? SpeedFigure(FResThisDownLoadSize.load(), GetTickCount() - FStartTime) : 0.0;
  Report(PercentText(done, total), code, speed, PercentFloor(done, total));
}

void TSoftwareUpdateTask::ResetCounts() {
  std::lock_guard<std::mutex> guard(CountsLock());
  FResDownloadSize = 0;
  FResThisDownLoadSize = 0;
  arThisDownloadSize.fill(0);
  arOffsetDownLoadSize.fill(0);
}

void TSoftwareUpdateTask::InitJob() {
  TThreadUpdateTask::InitJob();
  FDownLoadTaskInfo = std::make_unique<TDownLoadTask>();
  Report("", dsWaitforConnection, 0, 0);
  ResetCounts();
  FFileName = GetFileNameFromURL(FDownloadURL);
  FResSize = FFileName.empty() ? 0 : RemoteSize(FDownloadURL);
  FThreadCount = 1;
  if (!PrepareSaveFolder(FSavePath)) FResSize = 0;
}

void TSoftwareUpdateTask::DoneJob() {
  TThreadUpdateTask::DoneJob();
  StopTransfer();
  ReplaceTransfer(nullptr);
  FDownLoadTaskInfo.reset();
}

bool TSoftwareUpdateTask::LoadConfig() {
  const std::string cfg = CfgFileName();
  if (!RedirFileExists(cfg)) return false;
  std::optional<TResumeRecord> record;
  try {
    record = DecodeResumeRecord(ReadFileBytes(cfg));
  } catch (const std::exception&) {
  }
  const int64_t remote = FResSize.load();
  // Only a one-segment record over the whole file as the server has it now,
  // beside its partial file of that size, is resumed; anything else starts over.
  const bool usable = record && record->Base.iThreadCount == 1 && record->Segments[0].Begin == 0 &&
                      record->Segments[0].End == record->Base.iFileSize &&
                      (remote == 0 || remote == record->Base.iFileSize) &&
                      RedirFileSize(RpcFileName()) == record->Base.iFileSize;
  if (!usable) {
    RedirDeleteFile(cfg);
    return false;
  }
  FDLFBase = record->Base;
  FValidator = record->Validator;
  FResSize = record->Base.iFileSize;
  FThreadCount = record->Base.iThreadCount;
  std::lock_guard<std::mutex> guard(CountsLock());
  for (int32_t k = 1; k <= FThreadCount; ++k) {
    arDLFThread[k] = record->Segments[k - 1];
    arOffsetDownLoadSize[k] = arDLFThread[k].Done;
    FResDownloadSize += arDLFThread[k].Done;
  }
  return true;
}

bool TSoftwareUpdateTask::LoadOrCreateConfig() {
  ResetCounts();
  if (LoadConfig()) return RedirFileExists(RpcFileName());
  FValidator.clear();
  FThreadCount = 1;
  if (FResSize.load() == 0) FResSize = RemoteSize(FDownloadURL);
  const int64_t size = FResSize.load();
  if (size <= 0 || size > INT32_MAX) return false;
  const auto block = static_cast<int32_t>(size / FThreadCount);
  for (int32_t k = 1; k <= FThreadCount; ++k)
    arDLFThread[k] = TDLFThread{(k - 1) * block, k == FThreadCount ? static_cast<int32_t>(size) : k * block, 0};
  if (!CreateSizedFile(RpcFileName(), size)) return false;
  FDLFBase = TDLFBase{static_cast<int32_t>(size), FThreadCount};
  return RedirFileExists(RpcFileName());
}

void TSoftwareUpdateTask::ReplaceTransfer(std::unique_ptr<TDownload> next) {
  std::unique_ptr<TDownload> old;
  {
    std::lock_guard<std::mutex> guard(FTransferLock);
    old = std::move(FDownloadThread);
    FDownloadThread = std::move(next);
  }
  old.reset();  // outside the lock: its end may wait for the user-interface thread
}

bool TSoftwareUpdateTask::StartSegmentDownload() {
  const TDLFThread& segment = arDLFThread[1];
  if (segment.Begin + segment.Done >= segment.End) {
    ReplaceTransfer(nullptr);
    RedirDeleteFile(CfgFileName());
    return true;
  }
  ReplaceTransfer(nullptr);
  {
    std::lock_guard<std::mutex> guard(CountsLock());
    arThisDownloadSize.fill(0);
    FResThisDownLoadSize = 0;
  }
  ReplaceTransfer(std::make_unique<TDownload>(
      1, segment.Begin, segment.Done, segment.End, FDownloadURL, RpcFileName(),
      TOffsetDownLoadChange::Bind<&TSoftwareUpdateTask::OffsetDownLoadChange>(this),
      TDownloadSizeChange::Bind<&TSoftwareUpdateTask::DownloadSizeChange>(this),
      TRangeCheck{FValidator, FResSize.load()}));
  return true;
}

// Stores one segment's count and sums the task's segments into its total.
void TSoftwareUpdateTask::StoreSegmentCount(std::array<int64_t, 3>& counts, std::atomic<int64_t>& total,
                                            int32_t index, int32_t value) {
  if (index < 1 || index > 2) return;
  std::lock_guard<std::mutex> guard(CountsLock());
  counts[index] = value;
  int64_t sum = 0;
  for (int32_t k = 1; k <= FThreadCount; ++k) sum += counts[k];
  total = sum;
}

void TSoftwareUpdateTask::OffsetDownLoadChange(int32_t index, int32_t offset) {
  StoreSegmentCount(arOffsetDownLoadSize, FResDownloadSize, index, offset);
}

void TSoftwareUpdateTask::DownloadSizeChange(int32_t index, int32_t size) {
  StoreSegmentCount(arThisDownloadSize, FResThisDownLoadSize, index, size);
}

void TSoftwareUpdateTask::StopTransfer() {
  TDownload* transfer = nullptr;
  {
    std::lock_guard<std::mutex> guard(FTransferLock);
    transfer = FDownloadThread.get();
    if (transfer && transfer->Status() != tsStoped) transfer->SetStatus(tsStoping);
  }
  // Only this thread replaces the transfer, so it stays valid here.
  if (transfer) transfer->WaitFor(INFINITE);
}

void TSoftwareUpdateTask::SaveConfig() {
  std::lock_guard<std::mutex> guard(FTransferLock);
  TResumeRecord record;
  record.Base = FDLFBase;
  if (FDownloadThread) {
    arDLFThread[1] = TDLFThread{FDownloadThread->OffsetBegin(), FDownloadThread->OffsetEnd(),
                                FDownloadThread->OffsetDownLoad()};
    record.Segments.push_back(arDLFThread[1]);
    // The answer that wrote the bytes names their version (a whole new
    // file after a changed one included).
    std::string validator = FDownloadThread->Validator();
    if (!validator.empty()) FValidator = std::move(validator);
  }
  if (FValidator.size() <= kMaxValidatorLength &&
      FValidator.find_first_not_of(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                   "abcdefghijklmnopqrstuvwxyz{|}~") == std::string::npos)
    record.Validator = FValidator;
  // A record that cannot be written leaves none: the next start begins anew.
  const std::string bytes = EncodeResumeRecord(record);
  bool ok = false;
  {
    const TUniqueHandle file = OwnHandle(CreateFileW(Widen(CfgFileName()).c_str(), GENERIC_WRITE, 0, nullptr,
                                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    ok = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
  }
  if (!ok) DeleteFileW(Widen(CfgFileName()).c_str());
}

bool TSoftwareUpdateTask::HasTransfer() const {
  std::lock_guard<std::mutex> guard(FTransferLock);
  return FDownloadThread != nullptr;
}

bool TSoftwareUpdateTask::TransferIs(bool (*test)(TTheadStatus)) const {
  std::lock_guard<std::mutex> guard(FTransferLock);
  return FDownloadThread && test(FDownloadThread->Status());
}

bool TSoftwareUpdateTask::PrepareTransfer() {
  if (LoadOrCreateConfig() && StartSegmentDownload()) {
    FRetries = 0;
    return true;
  }
  return false;
}

// Counts one failed try; after the bound the task pauses visibly instead of
// trying for ever. True when it gave up.
bool TSoftwareUpdateTask::GiveUpAfterRetries() {
  if (++FRetries < kMaxRetries) return false;
  FRetries = 0;
  StoreStatus(ttsPause);
  return true;
}

void TSoftwareUpdateTask::Requery() {
  FFileName = GetFileNameFromURL(FDownloadURL);
  FResSize = FFileName.empty() ? 0 : RemoteSize(FDownloadURL);
}

void TSoftwareUpdateTask::DoJob() {
  FTaskTerminate = false;
  struct TJobEnd {
    TSoftwareUpdateTask* task;
    ~TJobEnd() {
      task->FTaskTerminate = true;
      if (task->FSynchronizeTask) task->Terminate();
    }
  } jobEnd{this};

  if (FResSize.load() == 0 && FInit) {
    // The size was not known when the task last gave up: ask again, and
    // fetch by it when it comes.
    Report("", dsWaitforConnection, 0, 0);
    Requery();
  }
  if (FResSize.load() != 0 && !PrepareTransfer()) {
    // A record that cannot be set up is not retried forever.
    if (GiveUpAfterRetries()) Report("0.0%", dsPause, 0, 0);
    return;
  }
  FInit = true;
  Report("", dsWaitforConnection, 0, 0);

  // Waiting for the transfer to receive.
  for (;;) {
    const bool complete = FResSize.load() != 0 && FResDownloadSize.load() == FResSize.load();
    const bool waiting = FResSize.load() == 0 ||
                         (HasTransfer() && !TransferIs(IsReceiving) && !(TransferIs(IsStopped) && complete));
    if (!waiting) break;
    // Stopped while connecting: what already reached the file is kept for
    // the next start, as when stopped while receiving.
    if (ThreadTaskStatus() == ttsCancel || ThreadTaskStatus() == ttsPause) {
      Finish();
      return;
    }
    if (Terminated()) {
      Finish();
      ReportFigures(dsStop, false);
      return;
    }
    // The transfer ended before it received: ask the size again and start
    // anew, also while the server answers no size at all.
    if (TransferIs(IsStopped) && (FResSize.load() == 0 || FResDownloadSize.load() < FResSize.load())) {
      if (GiveUpAfterRetries()) {
        Finish();
        return;
      }
      Requery();
      if (FResSize.load() != 0 && !PrepareTransfer()) continue;
    }
    if (!HasTransfer()) {  // no size to fetch by
      StoreStatus(ttsPause);
      Report("0.0%", dsPause, 0, 0);
      return;
    }
    Sleep(100);
  }

  // Receiving.
  FFinished = false;
  FStartTime = GetTickCount();
  while (!FFinished) {
    const TThreadTaskStatus status = ThreadTaskStatus();
    if (Terminated() || status == ttsPause || status == ttsCancel) break;
    if (TransferIs(IsStopped) && FResDownloadSize.load() < FResSize.load()) {
      StoreStatus(ttsPause);
      break;
    }
    ReportFigures(dsDownProcUpdate, true);
    Nap(800);
    if (FResSize.load() != 0 && FResDownloadSize.load() == FResSize.load()) {
      Complete();
      return;
    }
  }
  Finish();
}

// All bytes are in: the partial file takes its name. A rename that fails is
// a failed download (only the partial file exists); its record then says
// complete, so a new start only tries the rename again.
void TSoftwareUpdateTask::Complete() {
  StopTransfer();  // ended already; its file handle is closed once its thread is
  const std::string target = FSavePath + FFileName;
  if (!RenameDownloadedFile(RpcFileName(), target)) {
    SaveConfig();
    StoreStatus(ttsCancel);
    ReportFigures(dsFailer, false);
    return;
  }
  FSoftDownLoadFileName = target;
  Sleep(10);
  RedirDeleteFile(CfgFileName());
  FFinished = true;
  Report("100.0%", dsDownLoadComplete, 0, 100);
  if (FSynchronizeTask) return;
  if (FAutoSetup) {
    SetThreadTaskStatus(ttsDownloadComplete);
  } else {
    StoreStatus(ttsSetuping);
    DoSetupJob();
  }
}

// Leaving unfinished: the transfer ends first, so the record holds exactly
// the bytes that reached the file.
void TSoftwareUpdateTask::Finish() {
  StopTransfer();
  SaveConfig();
  const TThreadTaskStatus status = ThreadTaskStatus();
  if (status == ttsPause)
    ReportFigures(dsPause, false);
  else if (status == ttsCancel)
    ReportFigures(dsStop, false);
}

void TSoftwareUpdateTask::DoSetupJob() {
  TThreadUpdateTask::DoSetupJob();
  Report("100.0", dsSetuping, 0, 100);
  bool placed = true;
  const std::string downloaded = FSavePath + FFileName;
  if (FScanType == stSystemFile) {
    placed = PlaceDownloadedFile(downloaded, FDestPath, FFileName, FResSize.load(), FDescribedSize, FDescribedSha256);
  } else if (!FDescribedSha256.empty() &&
             !ReceivedFileIsGood(downloaded, downloaded, FResSize.load(), FDescribedSize, FDescribedSha256)) {
    RedirDeleteFile(downloaded);
    placed = false;
  }
  Report("100.0", placed ? dsSetupComplete : dsSetupFailure, 0, 100);
}

void TSoftwareUpdateTask::Pause() {
  TThreadUpdateTask::Pause();
  std::lock_guard<std::mutex> guard(FTransferLock);
  if (FDownloadThread && FDownloadThread->Status() != tsStoped) FDownloadThread->SetStatus(tsStoping);
}

void TSoftwareUpdateTask::Cancel() {
  TThreadUpdateTask::Cancel();
  {
    std::lock_guard<std::mutex> guard(FTransferLock);
    if (FDownloadThread && FDownloadThread->Status() != tsStoped) FDownloadThread->SetStatus(tsStoping);
  }
  // Pause and cancel run on the user-interface thread, so does this report then.
  if (FTaskTerminate.load() && Started()) ReportFigures(dsStop, false);
}

// ---- TSoftwareUpdateTaskPool ----

TSoftwareUpdateTaskPool::TSoftwareUpdateTaskPool(TThreadTaskFactory ATaskType, int32_t APoolSize)
    : TThreadPool(ATaskType ? std::move(ATaskType)
                            : TThreadTaskFactory([] { return std::make_unique<TSoftwareUpdateTask>(true); }),
                  APoolSize) {}

TSoftwareUpdateTaskPool::~TSoftwareUpdateTaskPool() {
  // The tasks refer to the records: they go first.
  InitThreadTask();
}

int32_t TSoftwareUpdateTaskPool::GetUpdateTaskCount(std::unique_ptr<TSoftUpdateDetailList> AList) {
  if (!AList) return 0;
  InitThreadTask();
  FRecords.clear();
  const auto count = static_cast<int32_t>(AList->size());
  try {
    for (size_t i = 0; i < AList->size(); ++i) {
      const TSoftUpdateDetailInfo& source = (*AList)[i];
      auto record = std::make_unique<TSoftUpdateDetailInfo>();
      record->ResultNode = source.ResultNode;
      record->ScanType = source.ScanType;
      record->FileType = source.FileType;
      record->FileName = source.FileName;
      record->FileSize = source.FileSize;
      record->Sha256 = source.Sha256;
      record->FileVer = source.FileVer;
      record->CreationTime = source.CreationTime;
      record->DownLoadUrl = source.DownLoadUrl;
      record->SavePath = source.SavePath;
      record->DestPath = source.DestPath;
      record->Description = source.Description;
      record->BaseID = static_cast<int64_t>(i);
      OnUpdateData(record.get(), record->UpdateNode);
      FRecords.push_back(std::move(record));
      AddTaskList(FRecords.back().get(), FRecords.back()->BaseID);
    }
  } catch (...) {
  }
  FUpdateCount = count;
  return count;
}

void TSoftwareUpdateTaskPool::AssignTaskData(int32_t AIndex, const TTaskItem& AItem) {
  auto* task = dynamic_cast<TSoftwareUpdateTask*>(Task(static_cast<size_t>(AIndex)));
  const auto* record = static_cast<const TSoftUpdateDetailInfo*>(AItem.Data);
  if (!task || !record) return;
  task->SetBaseID(record->BaseID);
  task->Node = record->UpdateNode;
  task->SetSavePath(record->SavePath);
  task->SetDestPath(record->DestPath);
  task->SetScanType(record->ScanType);
  task->SetFileType(record->FileType);
  task->SetDownLoadUrl(record->DownLoadUrl);
  task->SetDescribedSize(record->FileSize);
  task->SetDescribedSha256(record->Sha256);
  task->OnCurRunStatus = OnCurrentRunStatus;
}
