#pragma once
// What the add-schedule dialog composes, without its window: the summary
// sentence, the weekday list, the trigger a choice gives and the name of a
// new task. Portable.
#include <string>
#include <string_view>
#include <vector>

#include "DateTimeUtil.h"
#include "TaskSchedTypes.h"

// The entries of the interval-kind list, in list order.
enum TScheduleKind { skDaily, skWeekly, skMonthly };

// One schedule as the user chose it.
struct TScheduleChoice {
  TScheduleKind Kind = skDaily;
  int Interval = 3;                      // the spin value: days, weeks, or the day of the month
  TTaskTriggerDaysOfWeek DaysOfWeek = 0;  // weekly only; bit 0 Sunday ... bit 6 Saturday
  TDateTime Start = 0;                   // date and time of the first run (seconds dropped)
};

// The trigger fields a choice sets, in the wrapper's terms.
struct TScheduleTrigger {
  TTaskTriggerKind Kind = tskDaily;
  unsigned DaysInterval = 0;   // daily
  unsigned WeeksInterval = 0;  // weekly
  TTaskTriggerDaysOfWeek DaysOfWeek = 0;
  TTaskTriggerDaysOfMonth DaysOfMonth = 0;  // monthly
  TTaskTriggerMonths Months = 0;
};

TScheduleTrigger ScheduleTrigger(const TScheduleChoice& choice);

// The one day-of-month bit of a monthly choice: bit ((value mod 256) - 1)
// mod 32, so 31 is day 31 and 33 wraps to day 1.
TTaskTriggerDaysOfMonth MonthDayBit(int value);

// The comma-separated lists of the language file; empty text has no items.
std::vector<std::string> SplitTextList(std::string_view text);

// The short names of the checked weekdays, Sunday first, joined by ",";
// a day without a name in the list contributes nothing.
std::string SelectedWeekdays(std::string_view shortWeekList, TTaskTriggerDaysOfWeek days);

// The texts a summary is made of, formatted for the user.
struct TSummaryValues {
  std::string Interval;  // the spin edit's text
  std::string Time;      // long time format
  std::string Date;      // short date format
  std::string Weekdays;  // SelectedWeekdays; used by the weekly template only
};

// The summary of a choice: the template with, for weekly, the first "%t"
// replaced by the weekdays; then every "%t" and "%f" by the interval, "%s"
// by the time and "%d" by the date.
std::string ComposeSummary(std::string_view templ, TScheduleKind kind, const TSummaryValues& v);

// The application name without blanks, then "(" + mmddyyhhnnss + ")".
std::string ScheduleTaskName(std::string_view appName, TDateTime now);
// The program's own tasks carry the application name without blanks.
bool IsOwnTaskName(std::string_view taskName, std::string_view appName);
