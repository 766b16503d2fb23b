/*
 * Pure helpers that turn a schedule choice into trigger fields and texts: the trigger, the
 * day-of-month bit, list splitting, weekday joining, one-pass template filling and task naming. No
 * scheduler is touched.
 */
#include "ScheduleChoice.h"

#include <cstdio>

namespace {

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

}  // namespace

TTaskTriggerDaysOfMonth MonthDayBit(int value) {
  // Worked values: 1 gives day 0, so bit 0. 31 gives bit 30. -1 gives (-1 + 255) % 256 = 254, and
  // 254 % 32 = 30.
  const int day = ((value % 256) + 255) % 256;  // (value mod 256) - 1, kept non-negative
  return static_cast<TTaskTriggerDaysOfMonth>(1u << (day % 32));
}

TScheduleTrigger ScheduleTrigger(const TScheduleChoice& choice) {
  TScheduleTrigger t;
  // An interval of zero or less becomes 1.
  const unsigned interval = choice.Interval > 0 ? static_cast<unsigned>(choice.Interval) : 1;
  switch (choice.Kind) {
    case skDaily:
      t.Kind = tskDaily;
      t.DaysInterval = interval;
      break;
    case skWeekly:
      t.Kind = tskWeekly;
      t.WeeksInterval = interval;
      // The mask keeps only the weekday bits.
      t.DaysOfWeek = static_cast<TTaskTriggerDaysOfWeek>(choice.DaysOfWeek & kAllDaysOfWeek);
      break;
    case skMonthly:
      t.Kind = tskMonthlyDate;
      // For monthly, Interval is the day of the month, not a repeat count, and every month is
      // selected.
      t.DaysOfMonth = MonthDayBit(choice.Interval);
      t.Months = kAllMonths;
      break;
  }
  return t;
}

std::vector<std::string> SplitTextList(std::string_view text) {
  std::vector<std::string> items;
  if (text.empty()) return items;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // Empty items are kept: "a,,b" gives "a", "", "b", and a trailing comma adds an empty last
    // item.
    items.emplace_back(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

std::string SelectedWeekdays(std::string_view shortWeekList, TTaskTriggerDaysOfWeek days) {
  const std::vector<std::string> names = SplitTextList(shortWeekList);
  std::string out;
  for (size_t i = 0; i < 7 && i < names.size(); ++i) {
    // Bit i picks the i-th name of the list.
    if (!(days & (1u << i))) continue;
    if (!out.empty()) out += ',';
    out += names[i];
  }
  return out;
}

// One pass, so a value that holds a marker is not expanded again.
std::string ComposeSummary(std::string_view templ, TScheduleKind kind, const TSummaryValues& v) {
  std::string out;
  bool weekdaysDone = kind != skWeekly;
  for (size_t i = 0; i < templ.size(); ++i) {
    // A '%' at the end sees '\0' and is copied literally, as is a '%' followed by any other
    // letter.
    const char next = i + 1 < templ.size() ? templ[i + 1] : '\0';
    const std::string* value = nullptr;
    if (templ[i] == '%') {
      if (next == 't') {
        value = weekdaysDone ? &v.Interval : &v.Weekdays;
        weekdaysDone = true;
      } else if (next == 'f') {
        value = &v.Interval;
      } else if (next == 's') {
        value = &v.Time;
      } else if (next == 'd') {
        value = &v.Date;
      }
    }
    if (value) {
      out += *value;
      // Skips the marker letter as well as the '%'.
      ++i;
    } else {
      out += templ[i];
    }
  }
  return out;
}

std::string ScheduleTaskName(std::string_view appName, TDateTime now) {
  int y, m, d, h, n, s, ms;
  DecodeDateTime(now, y, m, d, h, n, s, ms);
  char stamp[32];
  // Every field has two digits, and the year is taken modulo 100.
  std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%02d%02d", m, d, y % 100, h, n, s);
  return WithoutBlanks(appName) + "(" + stamp + ")";
}

bool IsOwnTaskName(std::string_view taskName, std::string_view appName) {
  // Matches the blank-free name anywhere in the task name, not only at its start.
  return taskName.find(WithoutBlanks(appName)) != std::string_view::npos;
}
