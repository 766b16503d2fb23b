/*
 * Checks how trigger fields become English text. Days of the month get ordinals, weekdays and
 * months get names, and each trigger kind gets one sentence built from its time, dates, interval,
 * days and repetition. Each sentence case starts from a small base schedule and applies a change
 * lambda to a copy.
 */
#include <gtest/gtest.h>

#include "TriggerText.h"

// Suffixes follow English rules, with 11 to 13 taking "th". Days come out in ascending order
// joined by comma and blank, and bit 32 reads as 32nd.
TEST(TriggerText, DaysOfMonthTakeTheirEnglishOrdinals) {
  TTaskTriggerDaysOfMonth days = 0;
  for (int day : {1, 2, 3, 11, 12, 13, 21, 22, 23, 31}) days |= 1u << (day - 1);
  EXPECT_EQ(GetDaysOfMonthStr(days), "1st, 2nd, 3rd, 11th, 12th, 13th, 21st, 22nd, 23rd, 31st");
  EXPECT_EQ(GetDaysOfMonthStr(DayOfMonthBit(tdm32nd) | DayOfMonthBit(tdm4th)), "4th, 32nd");
  EXPECT_EQ(GetDaysOfMonthStr(0), "");
}

// A full set collapses to "Every day" or "Every month". Other sets list names in calendar order,
// whatever order the bits were combined in. The week phrase puts the ordinal before the day text
// even when that text is "Every day".
TEST(TriggerText, DayAndMonthNames) {
  EXPECT_EQ(GetDaysOfWeekStr(DayBit(tsdMonday) | DayBit(tsdFriday)), "Monday, Friday");
  EXPECT_EQ(GetDaysOfWeekStr(kAllDaysOfWeek), "Every day");
  EXPECT_EQ(GetDaysOfWeekStr(kAllDaysOfWeek & ~DayBit(tsdSunday)),
            "Monday, Tuesday, Wednesday, Thursday, Friday, Saterday");
  EXPECT_EQ(GetDaysOfWeekStr(0), "");
  EXPECT_EQ(GetMonthsStr(kAllMonths), "Every month");
  EXPECT_EQ(GetMonthsStr(MonthBit(tsmDecember) | MonthBit(tsmJanuary)), "January, December");
  EXPECT_EQ(GetWeekStr(tswSecond, DayBit(tsdSaterday)), "Second Saterday");
  EXPECT_EQ(GetWeekStr(tswFifth, kAllDaysOfWeek), "Fifth Every day");
}

namespace {

// Leaves every other field as default-constructed, so each case sets only what it tests.
TTriggerSchedule At(int kind) {
  TTriggerSchedule s;
  s.Kind = kind;
  s.Time = "21:05";
  s.BeginDate = "7/4/2013";
  return s;
}

struct Composed {
  const char* what;
  TTriggerSchedule schedule;
  const char* text;
};

}  // namespace

TEST(TriggerText, ComposesTheSentenceOfEachKind) {
  // Copies the base schedule, applies the change to the copy and returns it, so each case stays
  // one expression inside the array.
  const auto with = [](TTriggerSchedule s, auto change) {
    change(s);
    return s;
  };
  // An unset interval reads as every day or every week, and an empty weekday set says "on no day".
  // Weekly and monthly forms use abbreviated names, all months read as "every month", and week 5
  // reads as "the last". An end date and a repetition each append a clause. Kinds without a time
  // give fixed texts, and unknown numbers fall back to "Unknown schedule".
  const Composed cases[] = {
      {"once", At(tskOnce), "At 21:05 on 7/4/2013"},
      {"daily", At(tskDaily), "At 21:05 every day, starting 7/4/2013"},
      {"every 3 days", with(At(tskDaily), [](auto& s) { s.Interval = 3; }),
       "At 21:05 every 3 days, starting 7/4/2013"},
      {"weekly", with(At(tskWeekly), [](auto& s) {
         s.Interval = 2;
         s.DaysOfWeek = DayBit(tsdMonday) | DayBit(tsdFriday);
       }),
       "At 21:05 every Mon, Fri of every 2 weeks, starting 7/4/2013"},
      {"weekly without days", At(tskWeekly), "At 21:05 on no day of every week, starting 7/4/2013"},
      {"monthly date", with(At(tskMonthlyDate), [](auto& s) {
         s.DaysOfMonth = 1;
         s.Months = kAllMonths;
       }),
       "At 21:05 on day 1 of every month, starting 7/4/2013"},
      {"monthly date, some months", with(At(tskMonthlyDate), [](auto& s) {
         s.DaysOfMonth = DayOfMonthBit(tdm1st) | DayOfMonthBit(tdm31st);
         s.Months = MonthBit(tsmJanuary) | MonthBit(tsmJuly);
       }),
       "At 21:05 on day 1, 31 of Jan, Jul, starting 7/4/2013"},
      {"first monday", with(At(tskMonthlyDayOfWeek), [](auto& s) {
         s.Week = 1;
         s.DaysOfWeek = DayBit(tsdMonday);
         s.Months = kAllMonths;
       }),
       "At 21:05 on the first Mon of every month, starting 7/4/2013"},
      {"last week", with(At(tskMonthlyDayOfWeek), [](auto& s) {
         s.Week = 5;
         s.DaysOfWeek = DayBit(tsdSaterday);
         s.Months = MonthBit(tsmMarch);
       }),
       "At 21:05 on the last Sat of Mar, starting 7/4/2013"},
      {"end date and repetition", with(At(tskDaily), [](auto& s) {
         s.EndDate = "8/1/2013";
         s.MinutesInterval = 10;
         s.MinutesDuration = 60;
       }),
       "At 21:05 every day, starting 7/4/2013, ending 8/1/2013, repeating every 10 minutes for "
       "60 minutes"},
      {"idle", At(tskOnIdle), "When the computer is idle"},
      {"boot", At(tskAtSystemStart), "At system startup"},
      {"logon", At(tskAtLogon), "At logon"},
      {"unknown kind", At(42), "Unknown schedule"},
  };
  for (const Composed& c : cases) EXPECT_EQ(ComposeTriggerText(c.schedule), c.text) << c.what;
}
