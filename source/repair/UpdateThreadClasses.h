#pragma once
// A list of background tasks, one thread per task, found by a 64-bit
// identifier; the owner starts, pauses, continues, cancels, sets up and stops
// single tasks or all of them. Not a worker pool: no limit on how many run.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "MethodEvent.h"
#include "UniqueHandle.h"
#include "UpdateTask.h"

enum TThreadTaskStatus : uint8_t {
  ttsNone,
  ttsInit,  // declared only
  ttsRun,
  ttsRuning,  // declared only
  ttsPause,
  ttsCancel,
  ttsDownloadComplete,
  ttsSetup,
  ttsSetuping,
  ttsStop,  // declared only
};

class TThreadUpdateTask;
class TThreadPool;

// (Sender, AData: the report, APararm: the report code)
using TCurrentRunStatus = TMethodEvent<TThreadUpdateTask*, TDownLoadTask*, int32_t>;
// (AData: the file's description, UpdateNode: the row the owner made for it)
using TUpdateDataEvent = TMethodEvent<TSoftUpdateDetailInfo*, void*&>;

// One start of a task.
struct TThreadRunEntry {
  HANDLE Handle = nullptr;
  bool Running = true;
  int32_t TaskIndex = 0;
  bool Success = false;
};

// The run entries of a pool and their lock.
struct TThreadRunList {
  std::mutex Lock;
  std::vector<TThreadRunEntry> Entries;
};

// What the per-task set-up receives.
struct TTaskItem {
  void* Data = nullptr;
  int64_t BaseID = 0;
};

// A task thread, created suspended, whose body runs the job its status asks
// for. Destroying the object ends its thread (a never-started thread ends
// without running anything) and waits for it.
class TThreadUpdateTask {
 public:
  TThreadUpdateTask();
  virtual ~TThreadUpdateTask();
  TThreadUpdateTask(const TThreadUpdateTask&) = delete;
  TThreadUpdateTask& operator=(const TThreadUpdateTask&) = delete;

  virtual void InitJob();
  virtual void DoneJob();
  virtual void DoJob() = 0;
  virtual void DoSetupJob();
  virtual void Pause();
  virtual void Goon();
  virtual void Stop();
  virtual void Cancel();
  virtual void Setup();

  TThreadTaskStatus ThreadTaskStatus() const { return FThreadTaskStatus.load(); }
  void SetThreadTaskStatus(TThreadTaskStatus value);

  TThreadPool* State() const { return FState; }
  int64_t BaseID() const { return FBaseID; }
  void SetBaseID(int64_t value) { FBaseID = value; }

  // Thread control.
  void Resume();
  void Terminate();
  bool Terminated() const { return FTerminated.load(); }
  bool Started() const { return FStarted.load(); }
  bool Finished() const;
  HANDLE Handle() const { return FThread.get(); }

 protected:
  // A status stored without the shared lock (as the base jobs do).
  void StoreStatus(TThreadTaskStatus value);
  // Sleeps up to ms, waking early on a terminate request or status change.
  void Nap(DWORD ms);
  // Ends the thread and waits for it. A derived class calls it first in its
  // destructor, so the body never runs on a half-destroyed object.
  void EndThread();

  std::atomic<bool> _SUCCCESS{false};

 private:
  friend class TThreadPool;
  static unsigned __stdcall ThreadEntry(void* self);
  void Execute();
  void MarkRunEntries();

  TThreadPool* FState = nullptr;
  int64_t FBaseID = 0;
  std::atomic<TThreadTaskStatus> FThreadTaskStatus{ttsNone};
  TThreadRunList* _THREAD_LIST = nullptr;
  std::function<void()> FOnTerminate;  // posted to the user-interface thread at the end
  TUniqueHandle FThread;
  TUniqueHandle FWake;
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FStarted{false};
  bool FSkipBody = false;  // ended before it was ever started
};

using TThreadTaskFactory = std::function<std::unique_ptr<TThreadUpdateTask>()>;

// Every operation is called on the user-interface thread.
class TThreadPool {
 public:
  TThreadPool(TThreadTaskFactory ATaskType, int32_t APoolSize);
  // Stops every task and waits for their threads: no task thread outlives
  // the pool.
  virtual ~TThreadPool();
  TThreadPool(const TThreadPool&) = delete;
  TThreadPool& operator=(const TThreadPool&) = delete;

  void AddTaskList(void* Data, int64_t ABaseID);
  void InitThreadTask();
  void Start();
  void Start(int64_t ABaseID);
  void Pause();
  void Pause(int64_t ABaseID);
  void Goon();
  void Goon(int64_t ABaseID);
  void Setup(int64_t ABaseID);
  void Cancel(int32_t ABaseID);
  void Stop(int64_t ABaseID);
  void Stop();

  TUpdateDataEvent OnUpdateData;
  TCurrentRunStatus OnCurrentRunStatus;
  int32_t SucTaskCount() const { return FSucTaskCount; }
  TThreadRunList& ThreadList() { return FThreadList; }
  // The task at a position; null once its thread has ended.
  TThreadUpdateTask* Task(size_t index) const {
    return index < ThreadTasks.size() ? ThreadTasks[index].get() : nullptr;
  }
  size_t TaskSlots() const { return ThreadTasks.size(); }

 protected:
  virtual void AssignTaskData(int32_t AIndex, const TTaskItem& AItem) = 0;
  // Makes a fresh task in a slot from an item (not used by the program).
  void RecreateTask(int32_t AIndex, const TTaskItem& AItem);

 private:
  void StartTask(size_t AIndex);
  // False when no run entry has ended.
  bool TaskTerminated();
  void WaitAllIdle();
  TThreadUpdateTask* FindTask(int64_t ABaseID) const;
  std::unique_ptr<TThreadUpdateTask> MakeTask();
  template <class Op>
  void Each(Op op);
  template <class Op>
  void First(int64_t ABaseID, Op op);

  TThreadTaskFactory FThead_Class;
  int32_t FSucTaskCount = 0;
  TThreadRunList FThreadList;
  std::vector<std::unique_ptr<TThreadUpdateTask>> ThreadTasks;
  // Lets a late end notification know the pool is gone.
  std::shared_ptr<TThreadPool*> FAlive;
};
