#include <gtest/gtest.h>

#include "RunKeyText.h"
#include "ScheduleChoice.h"

namespace {
const TDateTime kStart = EncodeDateTime(2013, 7, 4, 21, 5, 0, 0);
}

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

TEST(ScheduleChoice, MonthDayBitWrapsLikeTheSpinValue) {
  const struct {
    int value;
    TTaskTriggerDaysOfMonth bit;
  } cases[] = {{1, DayOfMonthBit(tdm1st)},   {31, DayOfMonthBit(tdm31st)},
               {32, DayOfMonthBit(tdm32nd)}, {33, DayOfMonthBit(tdm1st)},
               {257, DayOfMonthBit(tdm1st)}, {365, DayOfMonthBit(tdm13th)}};
  for (const auto& c : cases) EXPECT_EQ(MonthDayBit(c.value), c.bit) << c.value;
}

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

TEST(ScheduleChoice, SummaryFillsTheTemplateOfItsKind) {
  const TSummaryValues v{"3", "9:05:00 PM", "7/4/2013", "Mon,Fri"};
  EXPECT_EQ(ComposeSummary("Every %t day(s) at %s from %d (%f)", skDaily, v),
            "Every 3 day(s) at 9:05:00 PM from 7/4/2013 (3)");
  // Weekly: the first "%t" names the days, the others the interval.
  EXPECT_EQ(ComposeSummary("On %t of every %t week(s) at %s", skWeekly, v),
            "On Mon,Fri of every 3 week(s) at 9:05:00 PM");
  EXPECT_EQ(ComposeSummary("On %t at %s", skWeekly, TSummaryValues{"2", "t", "d", ""}), "On  at t");
  EXPECT_EQ(ComposeSummary("Day %t of every month, %d", skMonthly, v), "Day 3 of every month, 7/4/2013");
  // A value holding a marker is not expanded again.
  EXPECT_EQ(ComposeSummary("%s|%d", skDaily, TSummaryValues{"1", "%d", "x", ""}), "%d|x");
}

TEST(ScheduleChoice, TaskNameIsTheAppNameWithTheMoment) {
  EXPECT_EQ(ScheduleTaskName("Korvane", kStart), "Korvane(070413210500)");
  EXPECT_EQ(ScheduleTaskName(" My  App ", EncodeDateTime(2009, 12, 31, 7, 8, 9, 999)),
            "MyApp(123109070809)");
  EXPECT_TRUE(IsOwnTaskName("Korvane(070413210500).job", "Korvane"));
  EXPECT_TRUE(IsOwnTaskName("MyApp(1)", "My App"));
  EXPECT_FALSE(IsOwnTaskName("korvane(070413210500)", "Korvane"));  // case counts
  EXPECT_FALSE(IsOwnTaskName("Other updater", "Korvane"));
}

TEST(RunKeyText, ThePathIsQuotedSoBlanksCannotSplitIt) {
  EXPECT_EQ(RunKeyData("C:\\Program Files\\Korvane\\Korvane.exe"),
            "\"C:\\Program Files\\Korvane\\Korvane.exe\"");
  EXPECT_EQ(RunKeyData("C:\\K.exe"), "\"C:\\K.exe\"");
}
