/*
 * Finds the next firing of a time trigger by walking forward one calendar day at a time, starting
 * from the later of its first day and today. Each day is tested against the trigger's kind and
 * masks. DayFits holds the calendar rule for each kind. NextTriggerRun handles the search range,
 * the end day and the time of day.
 */
#include "TriggerNextRun.h"

#include <cmath>

namespace {

// Looked through day by day: long enough for the 29th of February.
constexpr long long kDaysAhead = 8 * 366;

bool DayFits(const TTriggerRun& t, long long day, long long firstDay) {
  const TDateTime date = static_cast<TDateTime>(day);
  int y, m, d, h, n, s, ms;
  DecodeDateTime(date, y, m, d, h, n, s, ms);
  const unsigned weekday = static_cast<unsigned>(DayOfWeek(date) - 1);  // 0 = Sunday
  // An interval of 0 counts as 1, which also keeps the modulo operations below from dividing by
  // zero.
  const unsigned interval = t.Interval ? t.Interval : 1;
  switch (t.Kind) {
    case tskOnce:
      return day == firstDay;
    case tskDaily:
      // Example: with first day D and interval 3, the days D, D+3 and D+6 fit.
      return (day - firstDay) % interval == 0;
    case tskWeekly: {
      if (!(t.DaysOfWeek & (1u << weekday))) return false;
      // Weeks run Sunday to Saturday, counted from the first day's week.
      const long long firstSunday = firstDay - (DayOfWeek(static_cast<TDateTime>(firstDay)) - 1);
      // Example: with interval 2 and a Wednesday start, the first day's week is week 0 and fits.
      // The following week is week 1 and is skipped, even on a chosen weekday.
      return ((day - firstSunday) / 7) % interval == 0;
    }
    case tskMonthlyDate:
      return (t.Months & (1u << (m - 1))) && (t.DaysOfMonth & (1u << (d - 1)));
    case tskMonthlyDayOfWeek: {
      if (!(t.Months & (1u << (m - 1))) || !(t.DaysOfWeek & (1u << weekday))) return false;
      // A day is in the last week when the same weekday a week later falls past the month's end.
      // In a 31-day month the 25th fits and the 24th does not.
      if (t.Week >= 5) return d + 7 > DaysInMonth(y, m);
      // Example: the 10th is in week (9 / 7) + 1 = 2.
      return static_cast<unsigned>((d - 1) / 7 + 1) == t.Week;
    }
    default:
      return false;
  }
}

}  // namespace

TDateTime NextTriggerRun(const TTriggerRun& t, TDateTime now) {
  // Event kinds and out-of-range kinds have no calendar rule, so they return 0 at once.
  if (!t.Enabled || t.Kind < tskOnce || t.Kind > tskMonthlyDayOfWeek || t.Begin <= 0) return 0;
  const long long firstDay = static_cast<long long>(std::floor(t.Begin));
  const TDateTime timeOfDay = t.Begin - static_cast<TDateTime>(firstDay);
  const long long today = static_cast<long long>(std::floor(now));
  const long long lastDay = t.EndDay > 0 ? static_cast<long long>(std::floor(t.EndDay)) : -1;
  for (long long day = firstDay > today ? firstDay : today; day <= today + kDaysAhead; ++day) {
    // Days are visited in order, so once the end day is passed no later day can fit.
    if (lastDay >= 0 && day > lastDay) return 0;
    const TDateTime at = static_cast<TDateTime>(day) + timeOfDay;
    // The comparison is strictly after now. On today, a time already passed falls through to the
    // next fitting day.
    if (at > now && DayFits(t, day, firstDay)) return at;
  }
  return 0;
}
