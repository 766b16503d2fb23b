/*
 * Checks the schedule page's helpers on plain values. They turn the chosen kind, number and
 * weekday boxes into a scheduler trigger, fill the summary template, and list the checked weekday
 * names. They also name a task after its start moment, quote the run-key command and predict when
 * a trigger fires next. The fixed start moment is shared by the trigger and naming cases, and its
 * parts reappear as digits in the expected task name.
 */
#include <gtest/gtest.h>

#include "RunKeyText.h"
#include "ScheduleChoice.h"
#include "TriggerNextRun.h"

namespace {
const TDateTime kStart = EncodeDateTime(2013, 7, 4, 21, 5, 0, 0);
}

// The single number means days for daily, weeks for weekly and the day of the month for monthly.
// Monthly always covers all months, and the weekday boxes reach only the weekly trigger.
TEST(ScheduleChoice, EachKindGivesItsTrigger) {
  const TScheduleTrigger daily = ScheduleTrigger({skDaily, 3, DayBit(tsdMonday), kStart});
  EXPECT_EQ(daily.Kind, tskDaily);
  EXPECT_EQ(daily.DaysInterval, 3u);
  EXPECT_EQ(daily.DaysOfWeek, 0);  // the weekday boxes belong to weekly only

  const TScheduleTrigger weekly =
      ScheduleTrigger({skWeekly, 2, DayBit(tsdTuesday) | DayBit(tsdSaterday), kStart});
  EXPECT_EQ(weekly.Kind, tskWeekly);
  EXPECT_EQ(weekly.WeeksInterval, 2u);
  EXPECT_EQ(weekly.DaysOfWeek, 0x04 | 0x40);
  EXPECT_EQ(ScheduleTrigger({skWeekly, 1, 0, kStart}).DaysOfWeek, 0);

  const TScheduleTrigger monthly = ScheduleTrigger({skMonthly, 15, DayBit(tsdMonday), kStart});
  EXPECT_EQ(monthly.Kind, tskMonthlyDate);
  EXPECT_EQ(monthly.DaysOfMonth, DayOfMonthBit(tdm15th));
  EXPECT_EQ(monthly.Months, kAllMonths);
  EXPECT_EQ(monthly.DaysOfWeek, 0);
}

// Values behave as ((v − 1) mod 32) + 1, so 32 stays the 32nd while 33 and 257 wrap to the 1st.
// For 365: 364 mod 32 = 12, plus 1 gives the 13th.
TEST(ScheduleChoice, MonthDayBitWrapsLikeTheSpinValue) {
  const struct {
    int value;
    TTaskTriggerDaysOfMonth bit;
  } cases[] = {{1, DayOfMonthBit(tdm1st)},   {31, DayOfMonthBit(tdm31st)},
               {32, DayOfMonthBit(tdm32nd)}, {33, DayOfMonthBit(tdm1st)},
               {257, DayOfMonthBit(tdm1st)}, {365, DayOfMonthBit(tdm13th)}};
  for (const auto& c : cases) EXPECT_EQ(MonthDayBit(c.value), c.bit) << c.value;
}

// The list is split at commas and indexed by weekday bit, Sunday first. A checked day past the end
// of a short list is dropped. Empty fields between commas still count as items.
TEST(ScheduleChoice, WeekdayListTakesTheNamesOfCheckedDays) {
  const char* week = "Sun,Mon,Tue,Wed,Thu,Fri,Sat";
  EXPECT_EQ(SelectedWeekdays(week, DayBit(tsdMonday) | DayBit(tsdFriday)), "Mon,Fri");
  EXPECT_EQ(SelectedWeekdays(week, kAllDaysOfWeek), week);
  EXPECT_EQ(SelectedWeekdays(week, 0), "");
  EXPECT_EQ(SelectedWeekdays("Sun,Mon", DayBit(tsdSunday) | DayBit(tsdFriday)), "Sun");
  EXPECT_EQ(SelectedWeekdays("", kAllDaysOfWeek), "");
  EXPECT_TRUE(SplitTextList("").empty());
  EXPECT_EQ(SplitTextList("a,,b").size(), 3u);
}

// %t, %s, %d and %f take the interval, time, date and interval again. For weekly only, the first
// %t takes the day list. Substitution is single-pass.
TEST(ScheduleChoice, SummaryFillsTheTemplateOfItsKind) {
  const TSummaryValues v{"3", "9:05:00 PM", "7/4/2013", "Mon,Fri"};
  EXPECT_EQ(ComposeSummary("Every %t day(s) at %s from %d (%f)", skDaily, v),
            "Every 3 day(s) at 9:05:00 PM from 7/4/2013 (3)");
  // Weekly: the first "%t" names the days, the others the interval.
  EXPECT_EQ(ComposeSummary("On %t of every %t week(s) at %s", skWeekly, v),
            "On Mon,Fri of every 3 week(s) at 9:05:00 PM");
  // An empty day list leaves a doubled blank instead of failing.
  EXPECT_EQ(ComposeSummary("On %t at %s", skWeekly, TSummaryValues{"2", "t", "d", ""}), "On  at t");
  EXPECT_EQ(ComposeSummary("Day %t of every month, %d", skMonthly, v), "Day 3 of every month, 7/4/2013");
  // A value holding a marker is not expanded again.
  EXPECT_EQ(ComposeSummary("%s|%d", skDaily, TSummaryValues{"1", "%d", "x", ""}), "%d|x");
}

// The name is the app name with every blank removed, then the start moment as two-digit month,
// day, year, hour, minute and second; milliseconds are dropped. Recognition accepts a trailing
// .job and compares against the blank-free app name with case counting.
TEST(ScheduleChoice, TaskNameIsTheAppNameWithTheMoment) {
  EXPECT_EQ(ScheduleTaskName("Korvane", kStart), "Korvane(070413210500)");
  EXPECT_EQ(ScheduleTaskName(" My  App ", EncodeDateTime(2009, 12, 31, 7, 8, 9, 999)),
            "MyApp(123109070809)");
  EXPECT_TRUE(IsOwnTaskName("Korvane(070413210500).job", "Korvane"));
  EXPECT_TRUE(IsOwnTaskName("MyApp(1)", "My App"));
  EXPECT_FALSE(IsOwnTaskName("korvane(070413210500)", "Korvane"));  // case counts
  EXPECT_FALSE(IsOwnTaskName("Other updater", "Korvane"));
}

// A path without blanks is quoted as well, so the stored text always has the same form.
TEST(RunKeyText, ThePathIsQuotedSoBlanksCannotSplitIt) {
  EXPECT_EQ(RunKeyData("C:\\Program Files\\Korvane\\Korvane.exe"),
            "\"C:\\Program Files\\Korvane\\Korvane.exe\"");
  EXPECT_EQ(RunKeyData("C:\\K.exe"), "\"C:\\K.exe\"");
}

namespace {
// Defaults to the 21:05 start time, so most expected runs differ only in their date.
TDateTime At(int y, int m, int d, int h = 21, int n = 5) { return EncodeDateTime(y, m, d, h, n, 0, 0); }
}  // namespace

// The next run is the first scheduled moment strictly after the query time. A query at exactly the
// start moment counts as passed, while a query one minute before a later slot returns that slot.
// With interval 3, a daily trigger steps three days.
TEST(TriggerNextRun, EachKindFiresOnItsNextDay) {
  const TDateTime begin = At(2013, 7, 4);  // a Thursday, 21:05
  TTriggerRun daily{tskDaily, true, begin, 0, 3};
  EXPECT_EQ(NextTriggerRun(daily, At(2013, 7, 1, 8)), begin);  // before the first day
  EXPECT_EQ(NextTriggerRun(daily, begin), At(2013, 7, 7));     // that moment has passed
  EXPECT_EQ(NextTriggerRun(daily, At(2013, 7, 7, 21, 4)), At(2013, 7, 7));

  // An interval of 2 counts weeks from the start week. Checked days later in the start week still
  // run, the following week is skipped, and an empty day set gives 0, meaning no run.
  TTriggerRun weekly{tskWeekly, true, begin, 0, 2, static_cast<TTaskTriggerDaysOfWeek>(DayBit(tsdTuesday) | DayBit(tsdSaterday))};
  EXPECT_EQ(NextTriggerRun(weekly, begin), At(2013, 7, 6));    // Saturday of the first week
  EXPECT_EQ(NextTriggerRun(weekly, At(2013, 7, 7)), At(2013, 7, 16));  // the week after is skipped
  weekly.DaysOfWeek = 0;
  EXPECT_EQ(NextTriggerRun(weekly, begin), 0);

  // Months lacking the chosen day are skipped. A 29th restricted to February waits for the next
  // leap year.
  TTriggerRun monthly{tskMonthlyDate, true, begin, 0, 1, 0, kAllMonths, DayOfMonthBit(tdm31st)};
  EXPECT_EQ(NextTriggerRun(monthly, begin), At(2013, 7, 31));
  EXPECT_EQ(NextTriggerRun(monthly, At(2013, 8, 31, 22)), At(2013, 10, 31));  // September has no 31st
  monthly.DaysOfMonth = DayOfMonthBit(tdm29th);
  monthly.Months = MonthBit(tsmFebruary);
  EXPECT_EQ(NextTriggerRun(monthly, begin), At(2016, 2, 29));

  // The last field picks the week of the month, and 5 means the last occurrence of the weekday in
  // that month.
  TTriggerRun lastFriday{tskMonthlyDayOfWeek, true, begin, 0, 1, DayBit(tsdFriday), kAllMonths, 0, 5};
  EXPECT_EQ(NextTriggerRun(lastFriday, begin), At(2013, 7, 26));
  TTriggerRun secondMonday{tskMonthlyDayOfWeek, true, begin, 0, 1, DayBit(tsdMonday), kAllMonths, 0, 2};
  EXPECT_EQ(NextTriggerRun(secondMonday, begin), At(2013, 7, 8));
  EXPECT_EQ(NextTriggerRun(secondMonday, At(2013, 7, 9)), At(2013, 8, 12));

  // A one-time trigger fires only at its begin moment and gives 0 once that moment has passed.
  TTriggerRun once{tskOnce, true, begin};
  EXPECT_EQ(NextTriggerRun(once, At(2013, 7, 4, 12)), begin);
  EXPECT_EQ(NextTriggerRun(once, At(2013, 7, 5)), 0);
}

// A disabled trigger never runs. Event kinds and unknown kind numbers give 0 because they have no
// clock time.
TEST(TriggerNextRun, NoneWhenDisabledEndedOrWithoutATime) {
  const TDateTime begin = At(2013, 7, 4);
  TTriggerRun daily{tskDaily, true, begin, At(2013, 7, 10, 0, 0), 1};
  // The end is midnight of the last day, yet that day's 21:05 run still comes, so the end bounds
  // whole days rather than moments.
  EXPECT_EQ(NextTriggerRun(daily, At(2013, 7, 10, 12)), At(2013, 7, 10));
  EXPECT_EQ(NextTriggerRun(daily, At(2013, 7, 10, 22)), 0);
  daily.EndDay = 0;
  daily.Enabled = false;
  EXPECT_EQ(NextTriggerRun(daily, begin), 0);
  for (int kind : {int(tskOnIdle), int(tskAtSystemStart), int(tskAtLogon), 99})
    EXPECT_EQ(NextTriggerRun(TTriggerRun{kind, true, begin}, begin - 1), 0) << kind;
}
