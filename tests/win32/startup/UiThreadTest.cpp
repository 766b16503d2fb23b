/*
 * Tests the UI dispatcher. While a TUiDispatcher lives, the thread that made it counts as the UI
 * thread. From a worker, RunOnUiThread blocks until the work has run there and brings its
 * exception back to the worker, while on the UI thread itself it runs the work at once.
 * PostToUiThread queues work that runs in order whenever the UI thread handles messages, and an
 * exception from posted work is shown as an error prompt. Without a dispatcher, work is refused,
 * and work still queued when the dispatcher is destroyed is dropped without running.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Application.h"
#include "PromptRecorder.h"
#include "UiThread.h"

namespace {

// Handles this thread's messages until the condition holds or 5 s pass.
bool PumpUntil(const std::function<bool()>& done) {
  // Each round waits at most 10 ms for input and then handles messages, which is where queued UI
  // work runs.
  const ULONGLONG end = GetTickCount64() + 5000;
  while (!done()) {
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    ProcessMessages();
  }
  return true;
}

TEST(UiThread, WorkerCallRunsOnTheUiThreadAndWaitsForIt) {
  TUiDispatcher dispatcher;
  const DWORD uiThread = GetCurrentThreadId();
  std::vector<std::string> log;  // written on the UI thread only, or after join
  std::atomic<bool> finished{false};
  std::string caught;
  // The worker blocks inside RunOnUiThread until the main thread pumps, so the main thread must
  // pump before it joins.
  std::thread worker([&] {
    RunOnUiThread([&] {
      log.push_back(GetCurrentThreadId() == uiThread ? "ran on ui" : "ran elsewhere");
      EXPECT_TRUE(IsUiThread());
    });
    log.push_back("returned");
    try {
      // The exception thrown on the UI thread reaches the worker with the same type and message.
      RunOnUiThread([] { throw std::runtime_error("disk full"); });
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
    finished = true;
  });
  // Joining only after finished is set avoids a deadlock, since before that the worker is waiting
  // on this thread's pump.
  EXPECT_TRUE(PumpUntil([&] { return finished.load(); }));
  worker.join();
  EXPECT_EQ(log, (std::vector<std::string>{"ran on ui", "returned"}));
  EXPECT_EQ(caught, "disk full");
}

TEST(UiThread, CallOnTheUiThreadRunsAtOnce) {
  TUiDispatcher dispatcher;
  bool ran = false;
  RunOnUiThread([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_THROW(RunOnUiThread([] { throw std::logic_error("x"); }), std::logic_error);
}

TEST(UiThread, PostedWorkRunsInOrderAndItsErrorsAreShown) {
  // The recorder is made before the dispatcher so it captures the error prompts from posted work.
  PromptRecorder prompts;
  TUiDispatcher dispatcher;
  std::vector<int> order;
  std::thread worker([&] {
    // Each closure captures i by value, so the queue should yield 0 to 49 in order.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(PostToUiThread([&order, i] { order.push_back(i); }));
    EXPECT_TRUE(PostToUiThread([] { throw std::runtime_error("the download broke"); }));
  });
  worker.join();
  // Joining does not pump, so all 51 items are still queued at this point.
  EXPECT_TRUE(order.empty()) << "posted work waits for the UI thread";
  // Posted work runs in order, so by the time the error prompt appears the 50 pushes have already
  // run.
  EXPECT_TRUE(PumpUntil([&] { return !prompts.Asked().empty(); }));
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text, "the download broke");
  EXPECT_TRUE(prompts.Asked()[0].flags & MB_ICONERROR);
}

TEST(UiThread, WithoutDispatcherWorkIsRefused) {
  EXPECT_FALSE(IsUiThread());
  EXPECT_FALSE(PostToUiThread([] {}));
  bool ran = false;
  // With no dispatcher, a blocking call from a worker throws std::runtime_error instead of waiting
  // forever.
  std::thread worker([&] { EXPECT_THROW(RunOnUiThread([&] { ran = true; }), std::runtime_error); });
  worker.join();
  EXPECT_FALSE(ran);
}

TEST(UiThread, QueuedWorkIsDroppedWithTheDispatcher) {
  auto token = std::make_shared<int>(0);
  {
    TUiDispatcher dispatcher;
    std::thread worker([&] { PostToUiThread([token] { ++*token; }); });
    worker.join();
    // A use_count of 2 means the queued closure still holds its copy of the token.
    EXPECT_EQ(token.use_count(), 2);
  }
  // After the dispatcher is destroyed the count is 1 again and the value is still 0, so the
  // closure was destroyed without running.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(*token, 0);
  TUiDispatcher next;  // a new one can follow
  EXPECT_TRUE(IsUiThread());
}

DWORD WINAPI SynchronizingWorker(void* param) {
  RunOnUiThread([param] { *static_cast<int*>(param) = 7; });
  return 0;
}

TEST(UiThread, WaitingForAWorkerLetsItsCallsRun) {
  TUiDispatcher dispatcher;
  int value = 0;
  HANDLE thread = CreateThread(nullptr, 0, &SynchronizingWorker, &value, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  // WaitWithUiWork must run UI work while it waits, because a plain wait would deadlock with a
  // worker that is waiting on the UI thread.
  EXPECT_EQ(WaitWithUiWork(thread, 5000), WAIT_OBJECT_0);
  CloseHandle(thread);
  EXPECT_EQ(value, 7);
}

}  // namespace
