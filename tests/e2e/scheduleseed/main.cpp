// korvane-schedule-seed.exe EXE      adds a daily, a weekly and a monthly
//                                    schedule starting EXE, named as the
//                                    program names its own ("Korvane(...)")
// korvane-schedule-seed.exe --clear  removes every task so named
#include <windows.h>

#include <cstdio>
#include <exception>

#include "LocalTime.h"
#include "ScheduleChoice.h"
#include "StringConv.h"
#include "TaskSched.h"
#include "sheduleManger.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvane-schedule-seed EXE | --clear\n");
    return 2;
  }
  try {
    TTaskScheduler scheduler;
    TTaskSchedulerTasks* tasks = scheduler.Tasks();
    if (!tasks) {
      std::fprintf(stderr, "the Task Scheduler is not available\n");
      return 1;
    }
    for (int i = tasks->Count() - 1; i >= 0; --i)
      if (IsOwnTaskName(tasks->GetItem(i).Name(), "Korvane")) tasks->Delete(i);
    if (std::wstring(argv[1]) == L"--clear") return 0;

    const std::string exe = Narrow(argv[1]);
    const TDateTime now = Now();
    const TDateTime today = static_cast<long long>(now);
    const TScheduleChoice choices[] = {
        {skDaily, 3, 0, today + (21 * 60 + 5) / 1440.0},
        {skWeekly, 2, static_cast<TTaskTriggerDaysOfWeek>(DayBit(tsdTuesday) | DayBit(tsdSaterday)),
         today + (8 * 60 + 30) / 1440.0},
        {skMonthly, 15, 0, today + (12 * 60) / 1440.0},
    };
    int n = 0;
    for (const TScheduleChoice& choice : choices)  // names a second apart, as if added one by one
      AddScheduledTask(scheduler, ScheduleTaskName("Korvane", now + (n++) / 86400.0), exe, choice);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
