/*
 * Runs each task on its own thread, created suspended and started once by Resume. The thread loops
 * on the task's status, calling DoJob or DoSetupJob, and sleeps on an auto-reset event that status
 * changes and Terminate signal. When the loop ends the thread marks its entries in the pool's run
 * list and posts FOnTerminate to the user-interface thread. The pool owns the tasks and adds a run
 * entry per start; TaskTerminated consumes ended entries, counts successes and destroys the ended
 * task. A shared pointer to the pool, nulled by its destructor, stops later callbacks from
 * reaching it.
 */
#include "UpdateThreadClasses.h"

#include <process.h>

#include <algorithm>
#include <stdexcept>

#include "MessagePump.h"
#include "UiThread.h"

namespace {

// Status changes through the setter are serialized across all tasks.
std::mutex& StatusLock() {
  // One lock shared by every task of every pool.
  static std::mutex lock;
  return lock;
}

DWORD WaitForThread(HANDLE thread) {
  // On the user-interface thread the wait keeps running work queued for that thread, which a plain
  // blocking wait would hold up.
  if (IsUiThread()) return WaitWithUiWork(thread, INFINITE);
  return WaitForSingleObject(thread, INFINITE);
}

}  // namespace

// ---- TThreadUpdateTask ----

TThreadUpdateTask::TThreadUpdateTask() : FWake(OwnHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr))) {
  const uintptr_t thread = _beginthreadex(nullptr, 0, &TThreadUpdateTask::ThreadEntry, this, CREATE_SUSPENDED, nullptr);
  if (thread == 0) throw std::runtime_error("cannot create a task thread");
  FThread = OwnHandle(reinterpret_cast<HANDLE>(thread));
}

TThreadUpdateTask::~TThreadUpdateTask() { EndThread(); }

void TThreadUpdateTask::EndThread() {
  if (!FThread) return;
  Terminate();
  // A thread that was never started is marked started and told to skip the job, so resuming it
  // runs only the end-of-run steps.
  if (!FStarted.exchange(true)) FSkipBody = true;
  ResumeThread(FThread.get());
  WaitForThread(FThread.get());
  FThread.reset();
}

unsigned __stdcall TThreadUpdateTask::ThreadEntry(void* self) {
  static_cast<TThreadUpdateTask*>(self)->Execute();
  return 0;
}

void TThreadUpdateTask::Execute() {
  if (!FSkipBody) {
    try {
      InitJob();
      while (!Terminated()) {
        const TThreadTaskStatus status = ThreadTaskStatus();
        if (status == ttsRun)
          DoJob();
        else if (status == ttsSetup)
          DoSetupJob();
        // Sleeps up to 100 ms, or until a status change or Terminate signals the event.
        Nap(100);
      }
    } catch (...) {
      // An error inside a job ends the task's loop.
    }
    try {
      DoneJob();
    } catch (...) {
    }
  }
  // Runs even when the body was skipped, so the run entries are marked and the pool is told.
  MarkRunEntries();
  if (FOnTerminate) PostToUiThread(FOnTerminate);
}

void TThreadUpdateTask::MarkRunEntries() {
  if (!_THREAD_LIST) return;
  std::lock_guard<std::mutex> guard(_THREAD_LIST->Lock);
  // Every start of this thread has ended with it, not only the first.
  for (TThreadRunEntry& entry : _THREAD_LIST->Entries) {
    if (entry.Handle != FThread.get()) continue;
    entry.Running = false;
    entry.Success = _SUCCCESS.load();
  }
}

void TThreadUpdateTask::InitJob() { StoreStatus(ttsRun); }
void TThreadUpdateTask::DoneJob() { _SUCCCESS = true; }
// Moves on to ttsSetuping so the loop calls DoSetupJob only once.
void TThreadUpdateTask::DoSetupJob() { StoreStatus(ttsSetuping); }
void TThreadUpdateTask::Pause() { StoreStatus(ttsPause); }
void TThreadUpdateTask::Goon() { Resume(); }
void TThreadUpdateTask::Stop() {}
void TThreadUpdateTask::Cancel() { StoreStatus(ttsCancel); }
void TThreadUpdateTask::Setup() { SetThreadTaskStatus(ttsSetup); }

void TThreadUpdateTask::SetThreadTaskStatus(TThreadTaskStatus value) {
  std::lock_guard<std::mutex> guard(StatusLock());
  // Setting the current status again neither stores it nor wakes the thread.
  if (FThreadTaskStatus.load() == value) return;
  StoreStatus(value);
}

void TThreadUpdateTask::StoreStatus(TThreadTaskStatus value) {
  FThreadTaskStatus.store(value);
  SetEvent(FWake.get());
}

void TThreadUpdateTask::Nap(DWORD ms) {
  if (!Terminated()) WaitForSingleObject(FWake.get(), ms);
}

void TThreadUpdateTask::Resume() {
  if (!FStarted.exchange(true)) ResumeThread(FThread.get());
}

void TThreadUpdateTask::Terminate() {
  FTerminated = true;
  SetEvent(FWake.get());
}

bool TThreadUpdateTask::Finished() const {
  return !FThread || WaitForSingleObject(FThread.get(), 0) == WAIT_OBJECT_0;
}

// ---- TThreadPool ----

TThreadPool::TThreadPool(TThreadTaskFactory ATaskType, int32_t /*APoolSize: no limit is kept*/)
    : FThead_Class(std::move(ATaskType)), FAlive(std::make_shared<TThreadPool*>(this)) {}

TThreadPool::~TThreadPool() {
  try {
    Stop();
  } catch (...) {
  }
  // Destroying the tasks ends their threads; their terminate callbacks may still run afterwards,
  // and the nulled pointer turns those into no-ops.
  ThreadTasks.clear();
  *FAlive = nullptr;
}

std::unique_ptr<TThreadUpdateTask> TThreadPool::MakeTask() {
  std::unique_ptr<TThreadUpdateTask> task = FThead_Class();
  task->_THREAD_LIST = &FThreadList;
  task->FState = this;
  // Captures the shared pointer, not the pool, so the callback can outlive the pool.
  task->FOnTerminate = [alive = FAlive] {
    if (*alive) (*alive)->TaskTerminated();
  };
  return task;
}

void TThreadPool::AddTaskList(void* Data, int64_t ABaseID) {
  const TTaskItem item{Data, ABaseID};
  ThreadTasks.push_back(MakeTask());
  ThreadTasks.back()->SetBaseID(ABaseID);
  AssignTaskData(static_cast<int32_t>(ThreadTasks.size() - 1), item);
}

void TThreadPool::RecreateTask(int32_t AIndex, const TTaskItem& AItem) {
  if (AIndex < 0 || static_cast<size_t>(AIndex) >= ThreadTasks.size()) return;
  std::unique_ptr<TThreadUpdateTask> fresh = MakeTask();
  fresh->SetBaseID(AItem.BaseID);
  // Destroying the old task waits for its thread; its later TaskTerminated finds the new handle in
  // the slot and leaves the new task alone.
  std::swap(ThreadTasks[AIndex], fresh);
  fresh.reset();
  AssignTaskData(AIndex, AItem);
}

void TThreadPool::InitThreadTask() {
  std::vector<std::unique_ptr<TThreadUpdateTask>> old;
  old.swap(ThreadTasks);
  // The threads end before the list lock is taken, because each ending thread takes that lock to
  // mark its entries.
  old.clear();  // ends the threads
  std::lock_guard<std::mutex> guard(FThreadList.Lock);
  FThreadList.Entries.clear();
}

template <class Op>
void TThreadPool::Each(Op op) {
  for (size_t i = 0; i < ThreadTasks.size(); ++i) {
    if (!ThreadTasks[i]) continue;
    try {
      // A task that throws does not stop the others from being reached.
      op(i, *ThreadTasks[i]);
    } catch (...) {
    }
  }
}

template <class Op>
void TThreadPool::First(int64_t ABaseID, Op op) {
  for (size_t i = 0; i < ThreadTasks.size(); ++i) {
    if (!ThreadTasks[i] || ThreadTasks[i]->BaseID() != ABaseID) continue;
    try {
      op(i, *ThreadTasks[i]);
    } catch (...) {
    }
    // Only the first task with that BaseID is reached, even if the call throws.
    return;
  }
}

void TThreadPool::StartTask(size_t AIndex) {
  TThreadUpdateTask& task = *ThreadTasks[AIndex];
  {
    std::lock_guard<std::mutex> guard(FThreadList.Lock);
    // The entry is added before the start, so that the thread's end finds it.
    FThreadList.Entries.push_back(TThreadRunEntry{task.Handle(), true, static_cast<int32_t>(AIndex), false});
  }
  // A task still at ttsNone is resumed; any other is set to ttsRun.
  if (task.ThreadTaskStatus() == ttsNone)
    task.Resume();
  else
    task.SetThreadTaskStatus(ttsRun);
}

void TThreadPool::Start() {
  Each([this](size_t i, TThreadUpdateTask&) { StartTask(i); });
}
void TThreadPool::Start(int64_t ABaseID) {
  First(ABaseID, [this](size_t i, TThreadUpdateTask&) { StartTask(i); });
}
void TThreadPool::Pause() {
  Each([](size_t, TThreadUpdateTask& t) { t.Pause(); });
}
void TThreadPool::Pause(int64_t ABaseID) {
  First(ABaseID, [](size_t, TThreadUpdateTask& t) { t.Pause(); });
}
void TThreadPool::Goon() {
  Each([](size_t, TThreadUpdateTask& t) { t.Goon(); });
}
void TThreadPool::Goon(int64_t ABaseID) {
  First(ABaseID, [](size_t, TThreadUpdateTask& t) { t.Goon(); });
}
void TThreadPool::Setup(int64_t ABaseID) {
  First(ABaseID, [](size_t, TThreadUpdateTask& t) { t.Setup(); });
}
void TThreadPool::Cancel(int32_t ABaseID) {
  First(static_cast<int64_t>(ABaseID), [](size_t, TThreadUpdateTask& t) { t.Cancel(); });
}
void TThreadPool::Stop(int64_t ABaseID) {
  First(ABaseID, [](size_t, TThreadUpdateTask& t) {
    t.Terminate();
    t.Stop();
  });
}

void TThreadPool::Stop() {
  Each([](size_t, TThreadUpdateTask& t) {
    t.Terminate();
    t.Stop();
  });
  // Unlike Stop(ABaseID), this waits until every started thread has ended.
  WaitAllIdle();
}

bool TThreadPool::TaskTerminated() {
  TThreadRunEntry ended;
  {
    std::lock_guard<std::mutex> guard(FThreadList.Lock);
    auto& entries = FThreadList.Entries;
    // Takes the first ended entry, then removes every ended entry of the same thread, so a thread
    // started several times is counted once.
    const auto it = std::find_if(entries.begin(), entries.end(), [](const TThreadRunEntry& e) { return !e.Running; });
    if (it == entries.end()) return false;
    ended = *it;
    std::erase_if(entries, [&](const TThreadRunEntry& e) { return !e.Running && e.Handle == ended.Handle; });
  }
  if (ended.Success) ++FSucTaskCount;
  const auto index = static_cast<size_t>(ended.TaskIndex);
  // The slot is emptied only while it still holds that thread, not a replacement.
  if (index < ThreadTasks.size() && ThreadTasks[index] && ThreadTasks[index]->Handle() == ended.Handle) {
    std::unique_ptr<TThreadUpdateTask> task = std::move(ThreadTasks[index]);
    task.reset();  // its thread has ended or is ending
  }
  return true;
}

void TThreadPool::WaitAllIdle() {
  for (;;) {
    ProcessMessages();
    // Consumes every ended entry, including those whose posted callbacks have not run yet; those
    // callbacks then find nothing and return false.
    while (TaskTerminated()) {
    }
    bool busy = false;
    for (auto& slot : ThreadTasks) {
      // Tasks that were never started are left alone, so they do not keep the wait going.
      if (!slot || !slot->Started()) continue;
      // A thread started without a run entry (Goon) has nothing to consume.
      if (slot->Finished())
        slot.reset();
      else
        busy = true;
    }
    if (!busy) return;
    Sleep(10);
  }
}
