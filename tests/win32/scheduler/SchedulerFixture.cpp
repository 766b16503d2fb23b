/*
 * Gives every work item a test makes a unique name, and removes its file after the test. NewName
 * joins the tag, the process id, the tick count and a per-process counter, and records the name.
 * TearDown deletes the .job file of every recorded name.
 */
#include "SchedulerFixture.h"

#include <windows.h>

#include "StringConv.h"

std::string SchedulerTest::NewName(const std::string& tag) {
  // The counter keeps names distinct when two are made within the same tick.
  static int counter = 0;
  std::string name = "KorvaneTest-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(GetTickCount()) + "-" + std::to_string(++counter);
  names_.push_back(name);
  return name;
}

TTaskSchedulerTask& SchedulerTest::AddTask(TTaskScheduler& scheduler, const std::string& tag) {
  TTaskSchedulerTask& task = scheduler.Tasks()->Add(NewName(tag));
  task.SetAppName(ExePath());
  return task;
}

TTaskSchedulerTaskTrigger& SchedulerTest::AddTrigger(TTaskScheduler& scheduler,
                                                     const std::string& tag) {
  return AddTask(scheduler, tag).Triggers().Add();
}

void SchedulerTest::TearDown() {
  // Names that never got a work item just fail to delete; the result is not checked.
  for (const std::string& name : names_) DeleteFileW(Widen(JobFile(name)).c_str());
}

std::string SchedulerTest::JobFile(const std::string& name) {
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  return Narrow(windows) + "\\Tasks\\" + name + ".job";
}

std::string SchedulerTest::ExePath() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return Narrow(path);
}
