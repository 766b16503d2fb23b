#pragma once
// When a time trigger fires next, worked out from the trigger itself: some
// schedulers never return from their own next-run query for weekly
// triggers, so the schedule page does not ask them. Portable.
#include "DateTimeUtil.h"
#include "TaskSchedTypes.h"

struct TTriggerRun {
  int Kind = tskOnce;       // TTaskTriggerKind as stored
  bool Enabled = true;
  TDateTime Begin = 0;      // first day and the time of day it fires at
  TDateTime EndDay = 0;     // last day it may fire on; 0 for none
  unsigned Interval = 1;    // days (daily) or weeks (weekly)
  TTaskTriggerDaysOfWeek DaysOfWeek = 0;
  TTaskTriggerMonths Months = 0;
  TTaskTriggerDaysOfMonth DaysOfMonth = 0;
  unsigned Week = 1;        // week of the month, 1..5 (5: the last)
};

// The first moment after `now` the trigger fires; 0 when it never will (a
// disabled trigger, one past its end, an empty mask, or a kind without a
// time of its own such as at logon).
TDateTime NextTriggerRun(const TTriggerRun& trigger, TDateTime now);
