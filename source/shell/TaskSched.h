#pragma once
// Object layer over the Windows Task Scheduler 1.0 service. Every object is a
// live view: properties read and write the service each time, a task opens
// its work item by name for every operation, and each change is saved at
// once. Triggers keep a local copy of their record that only Save writes.
// Used from the user-interface thread only.
#include <windows.h>
#include <mstask.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ComApartment.h"
#include "ComPtr.h"
#include "DateTimeUtil.h"
#include "ScheduleService.h"
#include "TaskSchedTypes.h"

// Raised by the scheduler layer; what() is the UTF-8 text for the user.
class ETaskSchedulerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TTaskSchedulerTasks;
class TTaskSchedulerTask;
class TTaskSchedulerTaskTriggers;
class TTaskSchedulerTaskTrigger;

// The connection to the service. Stays down (no Tasks) when COM or the
// service object is unavailable.
class TTaskScheduler {
 public:
  TTaskScheduler();
  ~TTaskScheduler();
  TTaskScheduler(const TTaskScheduler&) = delete;
  TTaskScheduler& operator=(const TTaskScheduler&) = delete;

  TTaskSchedulerTasks* Tasks() const { return FTasks.get(); }
  ITaskScheduler* Agent() const { return FAgent.Get(); }
  TTaskSchedulerStatus Status() const { return FStatus; }

 private:
  std::optional<TComApartment> FCom;  // first member: left last
  TComPtr<ITaskScheduler> FAgent;
  std::unique_ptr<TTaskSchedulerTasks> FTasks;
  TTaskSchedulerStatus FStatus = tssDown;
};

// The work items, in the order the service lists them.
class TTaskSchedulerTasks {
 public:
  explicit TTaskSchedulerTasks(TTaskScheduler& AScheduler);
  ~TTaskSchedulerTasks();
  TTaskSchedulerTasks(const TTaskSchedulerTasks&) = delete;
  TTaskSchedulerTasks& operator=(const TTaskSchedulerTasks&) = delete;

  void Sync();
  int Count() const { return static_cast<int>(FList.size()); }
  TTaskSchedulerTask& GetItem(int index) const;
  // By name, ignoring case; raises "Task '<name>' not found." when absent.
  TTaskSchedulerTask& GetItem(std::string_view name) const;
  TTaskSchedulerTask& operator[](int index) const { return GetItem(index); }
  TTaskSchedulerTask& operator[](std::string_view name) const { return GetItem(name); }
  // Position of the task of that name ignoring case, -1 when absent. A name
  // with or without the listing's ".job" finds the same item.
  int IndexOf(std::string_view name) const;

  // Creates and saves a new work item.
  TTaskSchedulerTask& Add(std::string_view name);
  // Deletes the work item from the service and its object from the list.
  void Delete(int index);
  void Delete(std::string_view name);
  // Deletes every listed work item from the service.
  void Clear();

  TTaskScheduler& Scheduler() const { return FScheduler; }

 private:
  ITaskScheduler& Agent() const;
  bool ServiceHas(std::string_view name) const;

  std::vector<std::unique_ptr<TTaskSchedulerTask>> FList;
  TTaskScheduler& FScheduler;
};

// One work item, reached by its name.
class TTaskSchedulerTask {
 public:
  // APlaceholderTriggers: triggers the service stored on its own when the
  // item was first saved without any (see TTaskSchedulerTaskTriggers).
  TTaskSchedulerTask(TTaskSchedulerTasks& ATasks, std::string AName,
                     WORD APlaceholderTriggers = 0);
  ~TTaskSchedulerTask();
  TTaskSchedulerTask(const TTaskSchedulerTask&) = delete;
  TTaskSchedulerTask& operator=(const TTaskSchedulerTask&) = delete;

  // Opens the work item; raises when the service cannot open it.
  TComPtr<ITask> ActivateTask() const;
  // The same without raising: the service's result.
  HRESULT TryActivateTask(TComPtr<ITask>& task) const;
  // Saves an opened item; the service's result.
  HRESULT SaveTask(ITask& task) const;

  const std::string& Name() const { return FName; }
  TTaskSchedulerTasks& Tasks() const { return FTasks; }
  TTaskSchedulerTaskTriggers& Triggers() const { return *FTriggers; }

  // Empty when the item cannot be opened. Writing also sets "run only if
  // logged on", the comment and the current user's account.
  std::string AppName() const;
  void SetAppName(const std::string& value);
  std::string Parameters() const;
  void SetParameters(const std::string& value);
  std::string WorkingDirectory() const;
  void SetWorkingDirectory(const std::string& value);
  DWORD MaxRunTime() const;
  void SetMaxRunTime(DWORD value);
  DWORD Priority() const;
  void SetPriority(DWORD value);
  DWORD TaskFlags() const;
  void SetTaskFlags(DWORD value);
  // The work item's disabled flag.
  bool Enabled() const;
  void SetEnabled(bool value);

  HRESULT StatusCode() const;
  // Text of StatusCode; empty for a code without one.
  std::string Status() const;

  // 0 when there is no next run.
  TDateTime GetNextRunTime() const;
  // Raises "The task has never run." for an item that has not run.
  TDateTime GetMostRecentRunTime() const;
  // The service's own property dialog; raises when the system has none.
  void Edit() const;

 private:
  // Runs a setter on a freshly opened item and saves it when accepted.
  template <class Setter>
  void Write(Setter set);

  TTaskSchedulerTasks& FTasks;
  std::unique_ptr<TTaskSchedulerTaskTriggers> FTriggers;
  std::string FName;
};

// The triggers of one work item. Some services store a disabled default
// trigger for an item saved without triggers; for an item just added those
// placeholders are left out of the list and the count, and Add removes them.
class TTaskSchedulerTaskTriggers {
 public:
  explicit TTaskSchedulerTaskTriggers(TTaskSchedulerTask& ATask, WORD APlaceholders = 0);
  ~TTaskSchedulerTaskTriggers();
  TTaskSchedulerTaskTriggers(const TTaskSchedulerTaskTriggers&) = delete;
  TTaskSchedulerTaskTriggers& operator=(const TTaskSchedulerTaskTriggers&) = delete;

  // Rebuilds the list from the service (empty for an item it cannot open).
  void Sync();
  // The service's current trigger count, not the list length.
  WORD Count() const;
  TTaskSchedulerTaskTrigger& Items(int index) const;
  TTaskSchedulerTaskTrigger& operator[](int index) const { return Items(index); }
  // Creates a trigger on the item, saves the item and returns the trigger.
  TTaskSchedulerTaskTrigger& Add();

  TTaskSchedulerTask& Task() const { return FTask; }

 private:
  std::vector<std::unique_ptr<TTaskSchedulerTaskTrigger>> FList;
  TTaskSchedulerTask& FTask;
  WORD FPlaceholders;
};

// One trigger: properties work on the local copy; Save writes it back.
class TTaskSchedulerTaskTrigger {
 public:
  TTaskSchedulerTaskTrigger(TTaskSchedulerTaskTriggers& ATriggers, WORD AIndex);
  TTaskSchedulerTaskTrigger(const TTaskSchedulerTaskTrigger&) = delete;
  TTaskSchedulerTaskTrigger& operator=(const TTaskSchedulerTaskTrigger&) = delete;

  void Sync();
  // Writes the local copy to the service and saves the item; raises when
  // the service refuses it.
  void Save();
  // The service's text for the trigger, read live; composed from the trigger
  // itself where the service has no text.
  std::string Description() const;

  WORD Index() const { return FIndex; }
  TTaskSchedulerTaskTriggers& Triggers() const { return FTriggers; }
  const TASK_TRIGGER& TaskTrig() const { return FTaskTrig; }

  TTaskTriggerKind Kind() const;
  void SetKind(TTaskTriggerKind value);
  // Begin date and start hour and minute (seconds are dropped).
  TDateTime StartTime() const;
  void SetStartTime(TDateTime value);
  // End date; 0 when none (writing 0 clears it).
  TDateTime StopTime() const;
  void SetStopTime(TDateTime value);
  bool HasEndDate() const;
  void SetHasEndDate(bool value);
  bool KillAtDurationEnd() const;
  void SetKillAtDurationEnd(bool value);
  bool Enabled() const;
  void SetEnabled(bool value);

  // Kind-specific; each raises when the kind does not fit.
  WORD DaysInterval() const;
  void SetDaysInterval(WORD value);
  WORD WeeksInterval() const;
  void SetWeeksInterval(WORD value);
  TTaskTriggerDaysOfWeek DaysOfWeek() const;
  void SetDaysOfWeek(TTaskTriggerDaysOfWeek value);
  TTaskTriggerDaysOfMonth DaysOfMonth() const;
  void SetDaysOfMonth(TTaskTriggerDaysOfMonth value);
  TTaskTriggerMonths Months() const;
  void SetMonths(TTaskTriggerMonths value);
  TTaskTriggerWeek Week() const;
  void SetWeek(TTaskTriggerWeek value);  // any kind

  std::string GetDaysOfWeekStr() const;
  std::string GetMonthsStr() const;
  std::string GetDaysOfMonthStr() const;
  std::string GetWeekStr() const;

 private:
  TComPtr<ITaskTrigger> OpenTrigger(TComPtr<ITask>& task) const;
  void CheckKind(bool fits, const char* text) const;
  void SetFlag(DWORD flag, bool on);

  WORD FIndex;
  TTaskSchedulerTaskTriggers& FTriggers;
  TASK_TRIGGER FTaskTrig{};
};
