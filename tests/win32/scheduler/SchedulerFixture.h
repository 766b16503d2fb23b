#pragma once
// Tests against the real Task Scheduler service of the Wine prefix. Every
// work item a test makes carries a unique name and is removed afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskSched.h"

class SchedulerTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // A fresh unique name, removed from the service after the test.
  std::string NewName(const std::string& tag);
  // Adds a task running this test program, through the given scheduler.
  TTaskSchedulerTask& AddTask(TTaskScheduler& scheduler, const std::string& tag);
  // A trigger on a new task, to try the trigger properties on.
  TTaskSchedulerTaskTrigger& AddTrigger(TTaskScheduler& scheduler, const std::string& tag);

  // The path of the work item's file in the service's folder.
  static std::string JobFile(const std::string& name);
  static std::string ExePath();

 private:
  std::vector<std::string> names_;
};

// Expects fn to raise ETaskSchedulerError with exactly this text.
template <class Fn>
void ExpectSchedulerError(Fn fn, const std::string& text) {
  try {
    fn();
    ADD_FAILURE() << "no error, expected: " << text;
  } catch (const ETaskSchedulerError& e) {
    EXPECT_EQ(std::string(e.what()), text);
  }
}
