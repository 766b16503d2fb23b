#include "TriggerDescription.h"

#include "StringConv.h"
#include "TriggerText.h"

namespace {

std::string FormatTime(WORD hour, WORD minute) {
  SYSTEMTIME st{};
  st.wYear = 2000;
  st.wMonth = 1;
  st.wDay = 1;
  st.wHour = hour;
  st.wMinute = minute;
  wchar_t buf[128];
  if (!GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, buf, 128)) return {};
  return Narrow(buf);
}

std::string FormatDate(WORD year, WORD month, WORD day) {
  SYSTEMTIME st{};
  st.wYear = year;
  st.wMonth = month;
  st.wDay = day;
  wchar_t buf[128];
  if (!GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buf, 128)) return {};
  return Narrow(buf);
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
