// TThreadPool with a small task of its own: starting, continuing, pausing,
// cancelling, setting up and stopping tasks, and the end of their threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "TaskFixture.h"
#include "UpdateThreadClasses.h"

namespace {

// Counts its jobs; each job ends idle (paused), as a download's does.
class CountingTask : public TThreadUpdateTask {
 public:
  // Ends the thread here, while this class's counters still exist for the thread to touch.
  ~CountingTask() override { EndThread(); }
  // Counts the run, can throw on request, and otherwise ends paused.
  void DoJob() override {
    ++jobs;
    if (throwInJob) throw std::runtime_error("job failed");
    StoreStatus(ttsPause);
  }
  // Counts only once the base setup job has returned.
  void DoSetupJob() override {
    TThreadUpdateTask::DoSetupJob();
    ++setups;
  }
  // Throws on request before the base pause, so the base status is not set.
  void Pause() override {
    if (throwInPause) throw std::runtime_error("pause failed");
    TThreadUpdateTask::Pause();
  }
  std::atomic<int> jobs{0};
  std::atomic<int> setups{0};
  bool throwInJob = false;
  bool throwInPause = false;
};

class CountingPool : public TThreadPool {
 public:
  // The factory makes one CountingTask for each task added.
  CountingPool() : TThreadPool([] { return std::make_unique<CountingTask>(); }, 5) {}
  CountingTask* At(size_t i) { return static_cast<CountingTask*>(Task(i)); }
  // Reads the run-entry list under its own lock.
  size_t Entries() {
    std::lock_guard<std::mutex> guard(ThreadList().Lock);
    return ThreadList().Entries.size();
  }

 protected:
  void AssignTaskData(int32_t, const TTaskItem&) override {}
};

class ThreadPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tasks with identifiers 10, 20 and 30 sit at indexes 0, 1 and 2.
    for (int64_t id : {10, 20, 30}) pool_.AddTaskList(nullptr, id);
  }
  // True once task i has run exactly this many jobs and is paused, within 5 s.
  bool IdleAfterJobs(size_t i, int jobs) {
    return PumpUntil([&] { return pool_.At(i)->jobs.load() == jobs && pool_.At(i)->ThreadTaskStatus() == ttsPause; },
                     5000);
  }
  TUiDispatcher ui_;
  CountingPool pool_;
};

TEST_F(ThreadPoolTest, StartByIdentifierRunsOnlyThatTaskAndUnknownOnesNothing) {
  // Identifier 99 matches no task, so only task 20 runs and one run entry is added.
  pool_.Start(99);
  pool_.Start(20);
  ASSERT_TRUE(IdleAfterJobs(1, 1));
  EXPECT_EQ(pool_.At(0)->ThreadTaskStatus(), ttsNone);
  EXPECT_EQ(pool_.At(2)->ThreadTaskStatus(), ttsNone);
  EXPECT_EQ(pool_.Entries(), 1u);
  EXPECT_EQ(pool_.At(0)->BaseID(), 10);
}

TEST_F(ThreadPoolTest, StartOnAnIdleTaskRunsItsJobAgainOnTheSameThread) {
  pool_.Start(10);
  ASSERT_TRUE(IdleAfterJobs(0, 1));
  const HANDLE thread = pool_.At(0)->Handle();
  // The second Start adds a second run entry but reuses the first thread.
  pool_.Start(10);
  ASSERT_TRUE(IdleAfterJobs(0, 2));
  EXPECT_EQ(pool_.At(0)->Handle(), thread);
  EXPECT_EQ(pool_.Entries(), 2u);
}

TEST_F(ThreadPoolTest, OperationsReachTheFirstTaskWithTheIdentifier) {
  // With no identifier, every task is started.
  pool_.Start();
  for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(IdleAfterJobs(i, 1));
  pool_.Cancel(20);
  EXPECT_EQ(pool_.At(1)->ThreadTaskStatus(), ttsCancel);
  pool_.Setup(30);
  ASSERT_TRUE(PumpUntil([&] { return pool_.At(2)->setups.load() == 1; }, 5000));
  EXPECT_EQ(pool_.At(2)->ThreadTaskStatus(), ttsSetuping);
  pool_.Start();  // every task runs once more, whatever it did last
  for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(IdleAfterJobs(i, 2));
  pool_.Pause(10);
  EXPECT_EQ(pool_.At(0)->ThreadTaskStatus(), ttsPause);
}

TEST_F(ThreadPoolTest, StopEndsEveryStartedThreadAndEmptiesItsSlot) {
  pool_.Start(10);
  pool_.Start(30);
  ASSERT_TRUE(IdleAfterJobs(0, 1));
  ASSERT_TRUE(IdleAfterJobs(2, 1));
  // Stop ends only started threads; task 1 never ran, so it keeps its slot and ttsNone.
  // SucTaskCount counts the two that ended.
  pool_.Stop();
  EXPECT_EQ(pool_.Task(0), nullptr);
  EXPECT_EQ(pool_.Task(2), nullptr);
  ASSERT_NE(pool_.Task(1), nullptr);  // never started: kept, still suspended
  EXPECT_EQ(pool_.At(1)->ThreadTaskStatus(), ttsNone);
  EXPECT_EQ(pool_.Entries(), 0u);
  EXPECT_EQ(pool_.SucTaskCount(), 2);
}

TEST_F(ThreadPoolTest, StopWithoutStartedTasksReturnsAtOnce) {
  pool_.Pause();  // a status set on a thread that never ran does not count as busy
  const auto begin = std::chrono::steady_clock::now();
  pool_.Stop();
  // Stop must return within 500 ms, since no thread ran even though every task is paused.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(500));
  EXPECT_NE(pool_.Task(0), nullptr);
}

TEST_F(ThreadPoolTest, AnErrorInAJobEndsTheThreadAfterItsDoneJob) {
  pool_.At(1)->throwInJob = true;
  pool_.Start(20);
  // The throw ends the thread and empties its slot; it still counts as an ended task, and its run
  // entry is gone.
  ASSERT_TRUE(PumpUntil([&] { return pool_.Task(1) == nullptr; }, 5000));
  EXPECT_EQ(pool_.SucTaskCount(), 1);
  EXPECT_EQ(pool_.Entries(), 0u);
}

TEST_F(ThreadPoolTest, AnErrorInATaskOperationIsSwallowedAndTheOthersStillRun) {
  pool_.At(0)->throwInPause = true;
  EXPECT_NO_THROW(pool_.Pause());
  // Task 0 threw before its status changed; tasks 1 and 2 were still paused.
  EXPECT_EQ(pool_.At(0)->ThreadTaskStatus(), ttsNone);
  EXPECT_EQ(pool_.At(1)->ThreadTaskStatus(), ttsPause);
  EXPECT_EQ(pool_.At(2)->ThreadTaskStatus(), ttsPause);
}

TEST_F(ThreadPoolTest, GoonStartsAThreadWithoutARunEntryAndStopStillEndsIt) {
  pool_.Goon(10);
  ASSERT_TRUE(IdleAfterJobs(0, 1));
  // Goon runs the job but adds no run entry.
  EXPECT_EQ(pool_.Entries(), 0u);
  pool_.Stop();
  EXPECT_EQ(pool_.Task(0), nullptr);
}

TEST(ThreadPoolLifetime, DestroyingAPoolEndsItsThreadsStartedOrNot) {
  TUiDispatcher ui;
  HANDLE started = nullptr;
  HANDLE idle = nullptr;
  {
    CountingPool pool;
    pool.AddTaskList(nullptr, 1);
    pool.AddTaskList(nullptr, 2);
    pool.Start(1);
    ASSERT_TRUE(PumpUntil([&] { return pool.At(0)->jobs.load() == 1; }, 5000));
    // The duplicated handles outlive the pool, so its threads can be checked after it is
    // destroyed.
    DuplicateHandle(GetCurrentProcess(), pool.At(0)->Handle(), GetCurrentProcess(), &started, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    DuplicateHandle(GetCurrentProcess(), pool.At(1)->Handle(), GetCurrentProcess(), &idle, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
  }
  // Both threads must be signalled, the started one and the one that never ran alike.
  EXPECT_EQ(WaitForSingleObject(started, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(idle, 0), WAIT_OBJECT_0);
  CloseHandle(started);
  CloseHandle(idle);
}

}  // namespace
