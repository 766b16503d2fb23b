#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "TaskSched.h"

TEST(TaskSchedulerCom, LeavesTheApartmentItJoinedAndOnlyThat) {
  // A thread without COM: the scheduler joins and leaves again.
  bool up = false;
  HRESULT after = E_FAIL;
  std::thread([&] {
    { up = TTaskScheduler().Status() == tssUp; }
    after = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(after)) CoUninitialize();
  }).join();
  EXPECT_TRUE(up);
  EXPECT_EQ(after, S_OK);

  // A thread in the multi-threaded apartment keeps it.
  up = false;
  std::thread([&] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    { up = TTaskScheduler().Status() == tssUp; }
    after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(after)) CoUninitialize();
    CoUninitialize();
  }).join();
  EXPECT_TRUE(up);
  EXPECT_EQ(after, S_FALSE);
}
