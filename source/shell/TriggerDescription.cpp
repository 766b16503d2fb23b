#include "TriggerDescription.h"

#include "LocaleFormat.h"
#include "TriggerText.h"

namespace {

std::string FormatTime(WORD hour, WORD minute) {
  TDateTime value = 0;
  return TryEncodeDateTime(2000, 1, 1, hour, minute, 0, 0, value) ? TimeToStr(value, TIME_NOSECONDS)
                                                                  : std::string();
}

std::string FormatDate(WORD year, WORD month, WORD day) {
  TDateTime value = 0;
  return TryEncodeDateTime(year, month, day, 0, 0, 0, 0, value) ? DateToStr(value) : std::string();
}

}  // namespace

std::string DescribeTrigger(const TASK_TRIGGER& t) {
  TTriggerSchedule s;
  s.Kind = static_cast<int>(t.TriggerType);
  s.Time = FormatTime(t.wStartHour, t.wStartMinute);
  s.BeginDate = FormatDate(t.wBeginYear, t.wBeginMonth, t.wBeginDay);
  if (t.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE)
    s.EndDate = FormatDate(t.wEndYear, t.wEndMonth, t.wEndDay);
  s.MinutesInterval = t.MinutesInterval;
  s.MinutesDuration = t.MinutesDuration;
  switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_DAILY:
      s.Interval = t.Type.Daily.DaysInterval;
      break;
    case TASK_TIME_TRIGGER_WEEKLY:
      s.Interval = t.Type.Weekly.WeeksInterval;
      s.DaysOfWeek = static_cast<TTaskTriggerDaysOfWeek>(t.Type.Weekly.rgfDaysOfTheWeek);
      break;
    case TASK_TIME_TRIGGER_MONTHLYDATE:
      s.DaysOfMonth = t.Type.MonthlyDate.rgfDays;
      s.Months = t.Type.MonthlyDate.rgfMonths;
      break;
    case TASK_TIME_TRIGGER_MONTHLYDOW:
      s.Week = t.Type.MonthlyDOW.wWhichWeek;
      s.DaysOfWeek = static_cast<TTaskTriggerDaysOfWeek>(t.Type.MonthlyDOW.rgfDaysOfTheWeek);
      s.Months = t.Type.MonthlyDOW.rgfMonths;
      break;
    default:
      break;
  }
  return ComposeTriggerText(s);
}
