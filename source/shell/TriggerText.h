#pragma once
// Texts describing a schedule: the long-name helpers of the scheduler layer
// and the sentence composed from a trigger when the service offers none.
#include <string>

#include "TaskSchedTypes.h"

// "Every day" for all seven days, else the day names, Sunday first, ", "-joined.
std::string GetDaysOfWeekStr(TTaskTriggerDaysOfWeek days);
// "Every month" for all twelve months, else the month names in calendar order.
std::string GetMonthsStr(TTaskTriggerMonths months);
// "1st, 2nd, 3rd, 11th, ..." for the set days (bit 31 is "32nd").
std::string GetDaysOfMonthStr(TTaskTriggerDaysOfMonth days);
// The week name, a blank, then GetDaysOfWeekStr ("Second Saterday").
std::string GetWeekStr(TTaskTriggerWeek week, TTaskTriggerDaysOfWeek days);

// What a trigger says, with its times already formatted for the user.
struct TTriggerSchedule {
  int Kind = tskOnce;          // TTaskTriggerKind as stored (may be out of range)
  std::string Time;            // start time of day
  std::string BeginDate;       // first day
  std::string EndDate;         // last day; empty when the trigger has none
  unsigned Interval = 1;       // days (daily) or weeks (weekly)
  TTaskTriggerDaysOfWeek DaysOfWeek = 0;
  TTaskTriggerMonths Months = 0;
  TTaskTriggerDaysOfMonth DaysOfMonth = 0;
  unsigned Week = 1;           // week of the month as stored, 1..5 (5 = last)
  unsigned MinutesInterval = 0;  // repetition within the day, 0 for none
  unsigned MinutesDuration = 0;
};

// "At 21:05 every 3 days, starting 7/4/2013" and the like.
std::string ComposeTriggerText(const TTriggerSchedule& s);
