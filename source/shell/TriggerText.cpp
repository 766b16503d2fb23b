/*
 * Builds English texts for schedules: name lists for days, months and weeks, and one sentence per
 * trigger from a TTriggerSchedule. ComposeTriggerText chooses the opening by kind and asks
 * Recurrence for the repeat clause of the time kinds. It then appends the end date and the
 * within-day repetition. Every name table is indexed by the same bit number as its mask.
 */
#include "TriggerText.h"

#include <array>

namespace {

constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saterday"};
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 5> kWeekNames = {"First", "Second", "Third", "Fourth", "Fifth"};

// The composed sentence uses the system's short forms.
constexpr std::array<const char*, 7> kShortDays = {"Sun", "Mon", "Tue", "Wed",
                                                   "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 5> kWeekOrdinals = {"first", "second", "third", "fourth",
                                                      "last"};

// Only the first N bits are tested, so higher bits are ignored. Names come out in bit order: for
// example, bits 1 and 5 with the short day names give "Mon, Fri".
template <size_t N>
std::string JoinSetNames(unsigned long mask, const std::array<const char*, N>& names) {
  std::string out;
  for (size_t i = 0; i < N; ++i) {
    if (!(mask & (1ul << i))) continue;
    if (!out.empty()) out += ", ";
    out += names[i];
  }
  return out;
}

const char* OrdinalSuffix(unsigned n) {
  // Values ending in 11, 12 and 13 are caught first so they get "th". Values such as 21, 22 and 23
  // fall through to "st", "nd" and "rd", and 32 gives "nd".
  if (n % 100 >= 11 && n % 100 <= 13) return "th";
  switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

// Prints bit n as the plain number n + 1 for the sentence, without the suffixes GetDaysOfMonthStr
// adds.
std::string DayNumbers(TTaskTriggerDaysOfMonth days) {
  std::string out;
  for (unsigned n = 0; n < 32; ++n) {
    if (!(days & (1u << n))) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(n + 1);
  }
  return out;
}

// "every 3 days" / "every day".
std::string Every(unsigned count, const char* unit) {
  if (count == 1) return std::string("every ") + unit;
  return "every " + std::to_string(count) + " " + unit + "s";
}

std::string Count(unsigned count, const char* unit) {
  // The singular is used only for exactly 1: "1 minute", but "0 minutes" and "15 minutes".
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

std::string OfMonths(TTaskTriggerMonths months) {
  // Only the twelve month bits are compared, so stray higher bits cannot stop the all-months or
  // no-month case from matching.
  if ((months & kAllMonths) == kAllMonths) return "of every month";
  if ((months & kAllMonths) == 0) return "of no month";
  return "of " + JoinSetNames(months, kShortMonths);
}

// The part after the start time, for the time-based kinds.
std::string Recurrence(const TTriggerSchedule& s) {
  switch (s.Kind) {
    case tskDaily:
      return Every(s.Interval, "day");
    case tskWeekly: {
      const std::string days = JoinSetNames(s.DaysOfWeek, kShortDays);
      const std::string weeks = Every(s.Interval, "week");
      // Example: Mon and Thu with interval 2 give "every Mon, Thu of every 2 weeks". An empty mask
      // still names the interval.
      return days.empty() ? "on no day of " + weeks : "every " + days + " of " + weeks;
    }
    case tskMonthlyDate: {
      const std::string days = DayNumbers(s.DaysOfMonth);
      // Example: days 1 and 15 in January and July give "on day 1, 15 of Jan, Jul".
      return (days.empty() ? std::string("on no day ") : "on day " + days + " ") +
             OfMonths(s.Months);
    }
    case tskMonthlyDayOfWeek: {
      const std::string days = JoinSetNames(s.DaysOfWeek, kShortDays);
      // Week is 1-based as stored, so 5 maps to "last". A value outside 1..5 drops the ordinal
      // instead of indexing past the table.
      const std::string week =
          s.Week >= 1 && s.Week <= kWeekOrdinals.size() ? kWeekOrdinals[s.Week - 1] : "";
      std::string out = "on the ";
      if (!week.empty()) out += week + " ";
      out += days.empty() ? "no day" : days;
      return out + " " + OfMonths(s.Months);
    }
    default:
      return {};
  }
}

}  // namespace

std::string GetDaysOfWeekStr(TTaskTriggerDaysOfWeek days) {
  // The mask keeps bit 7 out of the all-days test, so a set eighth bit does not block "Every day".
  if ((days & kAllDaysOfWeek) == kAllDaysOfWeek) return "Every day";
  return JoinSetNames(days, kDayNames);
}

std::string GetMonthsStr(TTaskTriggerMonths months) {
  if ((months & kAllMonths) == kAllMonths) return "Every month";
  return JoinSetNames(months, kMonthNames);
}

std::string GetDaysOfMonthStr(TTaskTriggerDaysOfMonth days) {
  std::string out;
  // Example: bits 0, 1, 2 and 10 give "1st, 2nd, 3rd, 11th".
  for (unsigned n = 0; n < 32; ++n) {
    if (!(days & (1u << n))) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(n + 1) + OrdinalSuffix(n + 1);
  }
  return out;
}

std::string GetWeekStr(TTaskTriggerWeek week, TTaskTriggerDaysOfWeek days) {
  // Unlike TTriggerSchedule::Week, this enum ordinal is 0-based, so tswFifth picks the fifth name.
  // An out-of-range value leaves the name empty, and the text then starts with a blank.
  const auto i = static_cast<size_t>(week);
  const std::string name = i < kWeekNames.size() ? kWeekNames[i] : "";
  return name + " " + GetDaysOfWeekStr(days);
}

std::string ComposeTriggerText(const TTriggerSchedule& s) {
  std::string out;
  switch (s.Kind) {
    // Event kinds return here, so the repetition clause at the end never applies to them.
    case tskOnIdle: return "When the computer is idle";
    case tskAtSystemStart: return "At system startup";
    case tskAtLogon: return "At logon";
    case tskOnce:
      out = "At " + s.Time + " on " + s.BeginDate;
      break;
    case tskDaily:
    case tskWeekly:
    case tskMonthlyDate:
    case tskMonthlyDayOfWeek:
      out = "At " + s.Time + " " + Recurrence(s) + ", starting " + s.BeginDate;
      if (!s.EndDate.empty()) out += ", ending " + s.EndDate;
      break;
    default:
      // Kind is a stored int and can fall outside the enum; such values get a fixed text with no
      // time.
      return "Unknown schedule";
  }
  // The clause is added only when a repetition interval is set. The duration is printed as stored,
  // even when it is 0.
  if (s.MinutesInterval > 0)
    out += ", repeating every " + Count(s.MinutesInterval, "minute") + " for " +
           Count(s.MinutesDuration, "minute");
  return out;
}
