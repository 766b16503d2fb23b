/*
 * Converts a service trigger record into the two portable forms the schedule code uses: the
 * next-run rule and the schedule sentence. DescribeTrigger takes the kind, masks and intervals
 * from TriggerRunOf. It then adds the start time and dates in the user's formats and passes
 * everything to ComposeTriggerText.
 */
#include "TriggerDescription.h"

#include "LocaleFormat.h"
#include "TriggerText.h"

namespace {

std::string FormatTime(WORD hour, WORD minute) {
  TDateTime value = 0;
  // The fixed date only carries the time through encoding. An invalid hour or minute gives an
  // empty string rather than a wrong time.
  return TryEncodeDateTime(2000, 1, 1, hour, minute, 0, 0, value) ? TimeToStr(value, TIME_NOSECONDS)
                                                                  : std::string();
}

std::string FormatDate(WORD year, WORD month, WORD day) {
  TDateTime value = 0;
  return TryEncodeDateTime(year, month, day, 0, 0, 0, 0, value) ? DateToStr(value) : std::string();
}

}  // namespace

TTriggerRun TriggerRunOf(const TASK_TRIGGER& t) {
  TTriggerRun run;
  run.Kind = static_cast<int>(t.TriggerType);
  run.Enabled = !(t.rgFlags & TASK_TRIGGER_FLAG_DISABLED);
  // Begin also holds the start time of day, which NextTriggerRun splits off again. The end day
  // carries no time, because it only bounds the last allowed day.
  TryEncodeDateTime(t.wBeginYear, t.wBeginMonth, t.wBeginDay, t.wStartHour, t.wStartMinute, 0, 0, run.Begin);
  if (t.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE)
    TryEncodeDateTime(t.wEndYear, t.wEndMonth, t.wEndDay, 0, 0, 0, 0, run.EndDay);
  // Union members are read only for the kind they belong to. Other kinds keep the record's
  // defaults.
  switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_DAILY:
      run.Interval = t.Type.Daily.DaysInterval;
      break;
    case TASK_TIME_TRIGGER_WEEKLY:
      run.Interval = t.Type.Weekly.WeeksInterval;
      run.DaysOfWeek = static_cast<TTaskTriggerDaysOfWeek>(t.Type.Weekly.rgfDaysOfTheWeek);
      break;
    case TASK_TIME_TRIGGER_MONTHLYDATE:
      run.DaysOfMonth = t.Type.MonthlyDate.rgfDays;
      run.Months = t.Type.MonthlyDate.rgfMonths;
      break;
    case TASK_TIME_TRIGGER_MONTHLYDOW:
      run.Week = t.Type.MonthlyDOW.wWhichWeek;
      run.DaysOfWeek = static_cast<TTaskTriggerDaysOfWeek>(t.Type.MonthlyDOW.rgfDaysOfTheWeek);
      run.Months = t.Type.MonthlyDOW.rgfMonths;
      break;
    default:
      break;
  }
  return run;
}

std::string DescribeTrigger(const TASK_TRIGGER& t) {
  const TTriggerRun run = TriggerRunOf(t);
  TTriggerSchedule s;
  s.Kind = run.Kind;
  s.Time = FormatTime(t.wStartHour, t.wStartMinute);
  s.BeginDate = FormatDate(t.wBeginYear, t.wBeginMonth, t.wBeginDay);
  if (t.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE)
    s.EndDate = FormatDate(t.wEndYear, t.wEndMonth, t.wEndDay);
  s.MinutesInterval = t.MinutesInterval;
  s.MinutesDuration = t.MinutesDuration;
  // Only daily and weekly triggers have an interval. The monthly kinds keep the default 1, which
  // their recurrence text never reads.
  if (run.Kind == tskDaily || run.Kind == tskWeekly) s.Interval = run.Interval;
  s.DaysOfWeek = run.DaysOfWeek;
  s.DaysOfMonth = run.DaysOfMonth;
  s.Months = run.Months;
  // Week matters only for the day-of-week monthly kind; every other kind keeps the default.
  if (run.Kind == tskMonthlyDayOfWeek) s.Week = run.Week;
  return ComposeTriggerText(s);
}
