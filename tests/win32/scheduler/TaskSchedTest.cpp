/*
 * Runs the task scheduler classes against the live service, using SchedulerTest to name work items
 * and remove their files. Most values are written through one TTaskScheduler and read back through
 * a fresh one, so the checks see what the service stored. The tests cover each trigger kind and
 * its own fields, task properties, lookup and deletion without regard to case, and names that are
 * refused. They also check run times, and the exact texts ETaskSchedulerError carries for wrong
 * kinds, unknown names, bad indices, damaged files and items deleted by another connection.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SchedulerFixture.h"
#include "StringConv.h"
#include "TestDir.h"
#include "TextUtils.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// kStart has 37 seconds. Stored start times keep only hours and minutes, so it reads back as
// kStartMinute.
const TDateTime kStart = EncodeDateTime(2035, 7, 4, 21, 5, 37, 0);
const TDateTime kStartMinute = EncodeDateTime(2035, 7, 4, 21, 5, 0, 0);

// set writes the kind's own fields after SetKind; check reads them back from the stored trigger;
// description must appear somewhere in Description().
struct KindCase {
  const char* tag;
  TTaskTriggerKind kind;
  std::function<void(TTaskSchedulerTaskTrigger&)> set;
  std::function<void(const TTaskSchedulerTaskTrigger&)> check;
  const char* description;  // part of the description
};

}  // namespace

TEST_F(SchedulerTest, EachTriggerKindReadsBackThroughAFreshScheduler) {
  const KindCase cases[] = {
      {"once", tskOnce, [](auto&) {}, [](auto&) {}, " on "},
      {"daily", tskDaily, [](auto& t) { t.SetDaysInterval(3); },
       [](auto& t) { EXPECT_EQ(t.DaysInterval(), 3); }, "every 3 days, starting "},
      {"weekly", tskWeekly,
       [](auto& t) {
         t.SetWeeksInterval(2);
         t.SetDaysOfWeek(DayBit(tsdMonday) | DayBit(tsdFriday));
       },
       [](auto& t) {
         EXPECT_EQ(t.WeeksInterval(), 2);
         EXPECT_EQ(t.GetDaysOfWeekStr(), "Monday, Friday");
       },
       "every Mon, Fri of every 2 weeks, starting "},
      {"monthlydate", tskMonthlyDate,
       [](auto& t) {
         t.SetDaysOfMonth(DayOfMonthBit(tdm1st) | DayOfMonthBit(tdm15th));
         t.SetMonths(kAllMonths);
       },
       [](auto& t) {
         EXPECT_EQ(t.GetDaysOfMonthStr(), "1st, 15th");
         EXPECT_EQ(t.GetMonthsStr(), "Every month");
       },
       "on day 1, 15 of every month, starting "},
      {"monthlydow", tskMonthlyDayOfWeek,
       [](auto& t) {
         t.SetWeek(tswSecond);
         t.SetDaysOfWeek(DayBit(tsdSaterday));
         t.SetMonths(MonthBit(tsmJanuary) | MonthBit(tsmJuly));
       },
       [](auto& t) {
         EXPECT_EQ(t.GetWeekStr(), "Second Saterday");
         EXPECT_EQ(t.GetMonthsStr(), "January, July");
       },
       "on the second Sat of Jan, Jul, starting "},
      {"idle", tskOnIdle, [](auto&) {}, [](auto&) {}, "When the computer is idle"},
      {"boot", tskAtSystemStart, [](auto&) {}, [](auto&) {}, "At system startup"},
      {"logon", tskAtLogon, [](auto&) {}, [](auto&) {}, "At logon"},
  };

  std::vector<std::string> names;
  {
    // Each trigger is saved inside this block, so the first scheduler is gone before the fresh one
    // reads.
    TTaskScheduler scheduler;
    ASSERT_EQ(scheduler.Status(), tssUp);
    for (const KindCase& c : cases) {
      TTaskSchedulerTaskTrigger& trigger = AddTrigger(scheduler, c.tag);
      trigger.SetHasEndDate(false);
      trigger.SetKind(c.kind);
      c.set(trigger);
      trigger.SetStartTime(kStart);
      trigger.SetEnabled(true);
      trigger.Save();
      // The name is reached back through the trigger's owners, so it is exactly the one the task
      // was made with.
      names.push_back(trigger.Triggers().Task().Name());
    }
  }

  TTaskScheduler fresh;
  ASSERT_EQ(fresh.Status(), tssUp);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].tag);
    TTaskSchedulerTask& task = fresh.Tasks()->GetItem(names[i]);
    // GetItem accepted the bare name, but the service lists the task with ".job" appended.
    EXPECT_EQ(task.Name(), names[i] + ".job");  // as the service lists it
    EXPECT_EQ(task.AppName(), ExePath());
    ASSERT_EQ(task.Triggers().Count(), 1);
    const TTaskSchedulerTaskTrigger& trigger = task.Triggers()[0];
    EXPECT_EQ(trigger.Kind(), cases[i].kind);
    EXPECT_EQ(trigger.StartTime(), kStartMinute);
    EXPECT_TRUE(trigger.Enabled());
    EXPECT_FALSE(trigger.HasEndDate());
    cases[i].check(trigger);
    EXPECT_THAT(trigger.Description(), HasSubstr(cases[i].description));
  }
}

// AddTask calls SetAppName, and the test reads the raw ITask to see what else that call wrote.
TEST_F(SchedulerTest, SettingTheApplicationAlsoSetsLogonFlagAndComment) {
  TTaskScheduler scheduler;
  const std::string name = AddTask(scheduler, "app").Name();

  TComPtr<ITask> task;
  ASSERT_HRESULT_SUCCEEDED(
      scheduler.Agent()->Activate(Widen(name).c_str(), IID_ITask, task.PutUnknown()));
  TCoTaskString comment;
  task->GetComment(comment.Put());
  EXPECT_EQ(comment.Text(), "Runs Tidymoss at Scheduled Time.");
  DWORD flags = 0;
  task->GetFlags(&flags);
  // Masks out the other flags, so only TASK_FLAG_RUN_ONLY_IF_LOGGED_ON must be set.
  EXPECT_EQ(flags & TASK_FLAG_RUN_ONLY_IF_LOGGED_ON, DWORD(TASK_FLAG_RUN_ONLY_IF_LOGGED_ON));
}

TEST_F(SchedulerTest, PropertiesAreStoredWithoutLengthLimit) {
  // Far beyond 511 characters, and outside the ANSI range.
  const std::string parameters = "/scan " + std::string(700, 'x') + " \xC3\xBC\xE7\xAA\x97 end";
  const std::string folder = "C:\\" + std::string(300, 'd') + "\\\xC3\xA9t\xC3\xA9";
  std::string name;
  {
    TTaskScheduler scheduler;
    TTaskSchedulerTask& task = AddTask(scheduler, "props");
    name = task.Name();
    task.SetParameters(parameters);
    task.SetWorkingDirectory(folder);
    // 3600000 ms is one hour.
    task.SetMaxRunTime(3600000);
    task.SetEnabled(false);
  }
  TTaskScheduler fresh;
  TTaskSchedulerTask& task = fresh.Tasks()->GetItem(name);
  EXPECT_EQ(task.Parameters(), parameters);
  EXPECT_EQ(task.WorkingDirectory(), folder);
  EXPECT_EQ(task.MaxRunTime(), 3600000u);
  EXPECT_FALSE(task.Enabled());
  task.SetEnabled(true);
  EXPECT_TRUE(task.Enabled());
  // Changing the enabled flag rewrites the task's flags; the app name set earlier must survive it.
  EXPECT_EQ(task.AppName(), ExePath());  // the flag writes kept the rest
}

TEST_F(SchedulerTest, NamesAreFoundAndDeletedIgnoringCase) {
  TTaskScheduler scheduler;
  const std::string name = AddTask(scheduler, "Case").Name();

  TTaskScheduler fresh;
  TTaskSchedulerTasks& tasks = *fresh.Tasks();
  const int count = tasks.Count();
  // The lowercase name finds the task, and the uppercase name with ".JOB" gives the same index.
  const int index = tasks.IndexOf(LowerAscii(name));
  ASSERT_GE(index, 0);
  EXPECT_EQ(tasks.IndexOf(UpperAscii(name) + ".JOB"), index);
  // GetItem by name and operator[] by index give the same object.
  EXPECT_EQ(&tasks.GetItem(LowerAscii(name)), &tasks[index]);

  // Deleting with the uppercase name removes the entry, the .job file, and the entry a fresh
  // scheduler would list.
  tasks.Delete(UpperAscii(name));
  EXPECT_EQ(tasks.Count(), count - 1);
  EXPECT_EQ(tasks.IndexOf(name), -1);
  EXPECT_FALSE(TestFileExists(JobFile(name)));
  EXPECT_EQ(TTaskScheduler().Tasks()->IndexOf(name), -1);

  ExpectSchedulerError([&] { tasks.GetItem(name); }, "Task '" + name + "' not found.");
  ExpectSchedulerError([&] { tasks.Delete(name); }, "Task '" + name + "' not found.");
  // Count() is the first index out of range, and it appears in the message.
  ExpectSchedulerError([&] { tasks.GetItem(tasks.Count()); },
                       "List index out of bounds (" + std::to_string(tasks.Count()) + ")");
}

TEST_F(SchedulerTest, AddRefusesANameInUseOrOneThatCannotBeStored) {
  TTaskScheduler scheduler;
  TTaskSchedulerTasks& tasks = *scheduler.Tasks();
  TTaskSchedulerTask& first = AddTask(scheduler, "twice");
  first.SetParameters("/first");
  const std::string name = first.Name();
  const int count = tasks.Count();

  const auto refused = [](const std::string& n, const char* code) {
    return "TTaskSchedulerTasks.Add(): Could not create the job " + n + " (Error 0x" + code + ")";
  };
  // Adding a name already in use is refused with the same text as below, only the error code
  // differs. The first task keeps its "/first" parameters.
  ExpectSchedulerError([&] { tasks.Add(name); }, refused(name, "80070050"));
  // Also when the service lists it under its file name, in another case.
  ExpectSchedulerError([&] { TTaskScheduler().Tasks()->Add(LowerAscii(name)); },
                       refused(LowerAscii(name), "80070050"));
  EXPECT_EQ(TTaskScheduler().Tasks()->GetItem(name).Parameters(), "/first");

  // NewName records this name, so TearDown still tries to remove any file it might leave.
  const std::string tooLong = NewName(std::string(240, 'n'));
  // The empty name, a backslash, a colon and the overlong name all fail with one code, and none
  // changes the count.
  for (const std::string& bad : {std::string(), std::string("a\\b"), std::string("a:b"), tooLong})
    ExpectSchedulerError([&] { tasks.Add(bad); }, refused(bad, "80070057"));
  EXPECT_EQ(tasks.Count(), count);
  EXPECT_FALSE(TestFileExists(JobFile(tooLong)));
}

TEST_F(SchedulerTest, ClearDeletesEveryListedWorkItem) {
  {
    TTaskScheduler scheduler;
    AddTask(scheduler, "clear1");
    AddTask(scheduler, "clear2");
    // A work item of some other program.
    TTaskSchedulerTask& other = scheduler.Tasks()->Add(NewName("other"));
    other.SetAppName("C:\\windows\\notepad.exe");
  }
  TTaskScheduler scheduler;
  ASSERT_GE(scheduler.Tasks()->Count(), 3);
  // Clear removes every listed work item, and a fresh scheduler afterwards lists none.
  scheduler.Tasks()->Clear();
  EXPECT_EQ(scheduler.Tasks()->Count(), 0);
  EXPECT_EQ(TTaskScheduler().Tasks()->Count(), 0);
}

TEST_F(SchedulerTest, KindSpecificPropertiesCheckTheKind) {
  TTaskScheduler scheduler;
  TTaskSchedulerTaskTrigger& t = AddTrigger(scheduler, "kinds");
  struct Case {
    TTaskTriggerKind kind;
    std::function<void()> use;
    const char* text;
  };
  const Case cases[] = {
      {tskWeekly, [&] { t.DaysInterval(); },
       ".GetDaysInterval(): Trigger kind must be daily to specify days interval."},
      {tskWeekly, [&] { t.SetDaysInterval(2); },
       ".GetDaysInterval(): Trigger kind must be daily to specify days interval."},
      {tskDaily, [&] { t.WeeksInterval(); },
       ".GetWeeksInterval(): Trigger kind must be weelky to specify week interval."},
      {tskDaily, [&] { t.SetWeeksInterval(2); },
       ".SetWeeksInterval(): Trigger kind must be weelky to specify week interval."},
      {tskMonthlyDate, [&] { t.DaysOfWeek(); },
       ".GetDaysOfWeek(): Trigger kind must be weekly to specify days of week."},
      {tskDaily, [&] { t.SetDaysOfWeek(1); },
       ".GetDaysOfWeek(): Trigger kind must be weekly to specify days of week."},
      {tskMonthlyDayOfWeek, [&] { t.DaysOfMonth(); },
       ".GetDayOfMonth(): Trigger kind must be monthly date."},
      {tskWeekly, [&] { t.SetDaysOfMonth(1); },
       ".GetDayOfMonth(): Trigger kind must be monthly date."},
      {tskWeekly, [&] { t.Months(); },
       ".GetMonths(): Trigger kind must be monthly day of week to specify months."},
      {tskOnce, [&] { t.SetMonths(1); },
       ".SetMonths(): Trigger kind must be monthly day of week to specify months."},
      {tskMonthlyDate, [&] { t.Week(); },
       ".GetMonths(): Trigger kind must be monthly day of week to specify week number."},
  };
  // Each case sets the kind first, then uses a field that kind does not allow. The message is the
  // class name followed by the case's text.
  for (const Case& c : cases) {
    t.SetKind(c.kind);
    ExpectSchedulerError(c.use, std::string("TTaskSchedulerTaskTrigger") + c.text);
  }

  // The kinds that fit share the masks without complaint.
  t.SetKind(tskMonthlyDayOfWeek);
  t.SetDaysOfWeek(DayBit(tsdSunday));
  t.SetMonths(MonthBit(tsmMay));
  EXPECT_EQ(t.DaysOfWeek(), DayBit(tsdSunday));
  EXPECT_EQ(t.Months(), MonthBit(tsmMay));
}

TEST_F(SchedulerTest, WeekIsStoredAsOrdinalPlusOne) {
  std::string name;
  {
    TTaskScheduler scheduler;
    TTaskSchedulerTaskTrigger& t = AddTrigger(scheduler, "week");
    name = t.Triggers().Task().Name();
    t.SetKind(tskOnce);
    // SetWeek does not check the kind: tswFirst is stored as wWhichWeek 1.
    t.SetWeek(tswFirst);  // written whatever the kind
    EXPECT_EQ(t.TaskTrig().Type.MonthlyDOW.wWhichWeek, 1);
    t.SetKind(tskMonthlyDayOfWeek);
    t.SetWeek(tswFifth);
    t.SetDaysOfWeek(DayBit(tsdMonday));
    t.SetMonths(kAllMonths);
    t.SetStartTime(kStart);
    t.Save();
  }
  TTaskScheduler fresh;
  const TTaskSchedulerTaskTrigger& t = fresh.Tasks()->GetItem(name).Triggers()[0];
  // tswFifth read back from the service is stored as 5 and turned back into tswFifth.
  EXPECT_EQ(t.TaskTrig().Type.MonthlyDOW.wWhichWeek, 5);
  EXPECT_EQ(t.Week(), tswFifth);
  EXPECT_EQ(t.GetWeekStr(), "Fifth Monday");
}

TEST_F(SchedulerTest, EndDateAndFlagsLiveInTheTrigger) {
  std::string name;
  {
    TTaskScheduler scheduler;
    TTaskSchedulerTaskTrigger& t = AddTrigger(scheduler, "end");
    name = t.Triggers().Task().Name();
    t.SetKind(tskDaily);
    t.SetDaysInterval(1);
    t.SetStartTime(kStart);
    t.SetStopTime(EncodeDateTime(2036, 1, 31, 13, 0, 0, 0));
    t.SetHasEndDate(true);
    t.SetKillAtDurationEnd(true);
    t.SetEnabled(false);
    t.Save();
  }
  TTaskScheduler fresh;
  TTaskSchedulerTaskTrigger& t = fresh.Tasks()->GetItem(name).Triggers()[0];
  // Set to 13:00, but only the date is kept, so it reads back as midnight.
  EXPECT_EQ(t.StopTime(), EncodeDateTime(2036, 1, 31, 0, 0, 0, 0));  // the date only
  EXPECT_TRUE(t.HasEndDate());
  EXPECT_TRUE(t.KillAtDurationEnd());
  EXPECT_FALSE(t.Enabled());
  EXPECT_THAT(t.Description(), HasSubstr(", ending "));
  // A stop time of 0 clears the end date, so wEndYear becomes 0.
  t.SetStopTime(0);
  EXPECT_EQ(t.StopTime(), 0);
  EXPECT_EQ(t.TaskTrig().wEndYear, 0);
}

TEST_F(SchedulerTest, RunTimesOfATaskThatHasNotRun) {
  TTaskScheduler scheduler;
  TTaskSchedulerTask& task = AddTask(scheduler, "runs");
  // With no trigger there is no next run, and the result is 0.
  EXPECT_EQ(task.GetNextRunTime(), 0);  // no trigger at all

  TTaskSchedulerTaskTrigger& trigger = task.Triggers().Add();
  trigger.SetKind(tskOnce);
  trigger.SetStartTime(EncodeDateTime(2001, 1, 1, 8, 0, 0, 0));
  trigger.SetEnabled(true);
  trigger.Save();
  // A once trigger in 2001 lies in the past, so there is still no next run.
  EXPECT_EQ(task.GetNextRunTime(), 0);  // its only run lies in the past

  trigger.SetStartTime(kStart);
  trigger.Save();
  // Moved to kStart, the next run is kStartMinute, without the seconds.
  EXPECT_EQ(task.GetNextRunTime(), kStartMinute);

  // A task that never ran has no most recent run time, and its status reports
  // SCHED_S_TASK_HAS_NOT_RUN.
  ExpectSchedulerError([&] { task.GetMostRecentRunTime(); }, "The task has never run.");
  EXPECT_EQ(task.StatusCode(), SCHED_S_TASK_HAS_NOT_RUN);
  EXPECT_EQ(task.Status(), "The task has not yet run.");
}

TEST_F(SchedulerTest, TriggersAddedOneAfterAnotherKeepTheirIndex) {
  std::string name;
  {
    TTaskScheduler scheduler;
    TTaskSchedulerTask& task = AddTask(scheduler, "two");
    name = task.Name();
    // Two daily triggers with intervals 2 and 5, each saved as soon as it is made.
    for (WORD days : {2, 5}) {
      TTaskSchedulerTaskTrigger& t = task.Triggers().Add();
      t.SetKind(tskDaily);
      t.SetDaysInterval(days);
      t.SetStartTime(kStart);
      t.Save();
    }
    EXPECT_EQ(task.Triggers()[1].Index(), 1);
  }
  TTaskScheduler fresh;
  TTaskSchedulerTaskTriggers& triggers = fresh.Tasks()->GetItem(name).Triggers();
  ASSERT_EQ(triggers.Count(), 2);
  EXPECT_EQ(triggers[0].DaysInterval(), 2);
  EXPECT_EQ(triggers[1].DaysInterval(), 5);
  // Index 2 is one past the two triggers, and the message carries that index.
  ExpectSchedulerError([&] { triggers[2]; }, "List index out of bounds (2)");
}

TEST_F(SchedulerTest, ADamagedWorkItemDoesNotHideTheOthers) {
  const std::string damaged = NewName("damaged");
  // A file that is not a work item, under a recorded name, so TearDown removes it if Delete does
  // not.
  ASSERT_TRUE(WriteTestFile(JobFile(damaged), "not a work item"));
  std::string good;
  {
    TTaskScheduler scheduler;
    good = AddTask(scheduler, "good").Name();
  }

  TTaskScheduler scheduler;
  ASSERT_EQ(scheduler.Status(), tssUp);
  TTaskSchedulerTasks& tasks = *scheduler.Tasks();
  // The damaged file does not stop the listing: the good task still reads normally.
  EXPECT_EQ(tasks.GetItem(good).AppName(), ExePath());
  TTaskSchedulerTask& bad = tasks.GetItem(damaged);
  // The damaged item is still listed, but its AppName is empty, and reading other properties fails
  // when the job is opened.
  EXPECT_EQ(bad.AppName(), "");
  ExpectSchedulerError([&] { bad.Parameters(); },
                       "TTaskSchedulerTask.ActivateTask(): Could not open the job " + damaged +
                           ".job (Error 0x8004130E)");
  // Delete removes even the damaged item's file.
  tasks.Delete(damaged);
  EXPECT_FALSE(TestFileExists(JobFile(damaged)));
}

TEST_F(SchedulerTest, AnItemGoneFromTheServiceFailsEveryOperation) {
  TTaskScheduler scheduler;
  TTaskSchedulerTask& task = AddTask(scheduler, "gone");
  TTaskSchedulerTaskTrigger& trigger = task.Triggers().Add();
  {
    TTaskScheduler other;
    // A second connection deletes the item while this connection's task and trigger objects stay
    // alive.
    other.Tasks()->Delete(task.Name());
  }
  const std::string opening =
      "TTaskSchedulerTask.ActivateTask(): Could not open the job " + task.Name() + " (Error 0x";
  // Afterwards AppName gives an empty string, while each operation in the list fails when it tries
  // to open the job.
  EXPECT_EQ(task.AppName(), "");
  for (const std::function<void()>& use : std::initializer_list<std::function<void()>>{
           [&] { task.SetParameters("x"); }, [&] { task.GetNextRunTime(); },
           [&] { task.Triggers().Add(); }, [&] { trigger.Save(); },
           [&] { trigger.Description(); }}) {
    try {
      use();
      ADD_FAILURE() << "no error";
    } catch (const ETaskSchedulerError& e) {
      EXPECT_THAT(e.what(), StartsWith(opening));
    }
  }
}
