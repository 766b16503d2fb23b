#pragma once
// Value types of the task scheduler layer. Ordinals map one to one onto the
// service's values; the set types are the service's bit masks (bit n =
// ordinal n).
#include <cstdint>

enum TTaskTriggerKind {
  tskOnce,
  tskDaily,
  tskWeekly,
  tskMonthlyDate,
  tskMonthlyDayOfWeek,
  tskOnIdle,
  tskAtSystemStart,
  tskAtLogon
};

enum TTaskTriggerDayOfWeek {
  tsdSunday,
  tsdMonday,
  tsdTuesday,
  tsdWednesday,
  tsdThursday,
  tsdFriday,
  tsdSaterday
};

enum TTaskTriggerMonth {
  tsmJanuary,
  tsmFebruary,
  tsmMarch,
  tsmApril,
  tsmMay,
  tsmJune,
  tsmJuly,
  tsmAugust,
  tsmSeptember,
  tsmOctober,
  tsmNovember,
  tsmDecember
};

// Stored by the service as ordinal + 1 (1..5, 5 meaning the last week).
enum TTaskTriggerWeek { tswFirst, tswSecond, tswThird, tswFourth, tswFifth };

// Bit n of the day-of-month mask is day n + 1.
enum TTaskTriggerDayOfMonth {
  tdm1st, tdm2nd, tdm3rd, tdm4th, tdm5th, tdm6th, tdm7th, tdm8th,
  tdm9th, tdm10th, tdm11th, tdm12th, tdm13th, tdm14th, tdm15th, tdm16th,
  tdm17th, tdm18th, tdm19th, tdm20th, tdm21st, tdm22nd, tdm23rd, tdm24th,
  tdm25th, tdm26th, tdm27th, tdm28th, tdm29th, tdm30th, tdm31st, tdm32nd
};

enum TTaskSchedulerStatus { tssUp, tssDown };

using TTaskTriggerDaysOfWeek = std::uint8_t;
using TTaskTriggerMonths = std::uint16_t;
using TTaskTriggerDaysOfMonth = std::uint32_t;

constexpr TTaskTriggerDaysOfWeek kAllDaysOfWeek = 0x7F;
constexpr TTaskTriggerMonths kAllMonths = 0x0FFF;

constexpr TTaskTriggerDaysOfWeek DayBit(TTaskTriggerDayOfWeek day) {
  return static_cast<TTaskTriggerDaysOfWeek>(1u << day);
}
constexpr TTaskTriggerMonths MonthBit(TTaskTriggerMonth month) {
  return static_cast<TTaskTriggerMonths>(1u << month);
}
constexpr TTaskTriggerDaysOfMonth DayOfMonthBit(TTaskTriggerDayOfMonth day) {
  return static_cast<TTaskTriggerDaysOfMonth>(1u << day);
}
