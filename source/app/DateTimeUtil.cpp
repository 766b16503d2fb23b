/*
 * Converts between calendar fields and TDateTime day counts using a day-number algorithm on the
 * proleptic Gregorian calendar, with both directions sharing the 1899-12-30 offset kEpochDays.
 * Encoding checks the fields, turns the date into days since that epoch and adds the time as a
 * fraction of a day. For dates before the epoch, the fraction is added away from zero. Decoding
 * truncates to the whole day, rounds the fraction to the millisecond and carries a rounded-up
 * midnight into the day. DayOfWeek works from the whole part alone.
 */
#include "DateTimeUtil.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr long long kMsPerDay = 86400000LL;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March so the leap day falls last. January and February belong to the
  // year before, which is why the month formula below maps them to 10 and 11.
  y -= m <= 2;
  // Floors the division for negative years so era stays the 400-year block the date lies in: y =
  // -1 gives era -1, not 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March gives (153*0+2)/5+1-1 = 0, and 1 January gives
  // (153*10+2)/5+0 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  // Same flooring as in DaysFromCivil, here over 146097-day eras.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Months 1 and 2 ended the March-based year, so they belong to the next calendar year.
  y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// Constant-initialised, so date-times made by other units' static objects are right.
constexpr long long kEpochDays = DaysFromCivil(1899, 12, 30);

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec,
                       TDateTime& result) {
  // Rejects bad fields before any arithmetic, so the unsigned casts below never see a negative
  // month or day.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || msec < 0 || msec > 999)
    return false;
  const double date = static_cast<double>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDays);
  const double time =
      static_cast<double>(((hour * 60LL + minute) * 60 + second) * 1000 + msec) / kMsPerDay;
  // Before the epoch the whole part is negative, so the time is subtracted: 1899-12-29 06:00 gives
  // date -1 and time 0.25, so the result is -1.25.
  result = date < 0 ? date - time : date + time;
  return true;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int msec) {
  TDateTime result = 0;
  if (!TryEncodeDateTime(year, month, day, hour, minute, second, msec, result))
    throw std::out_of_range("Invalid date or time");
  return result;
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second, int& msec) {
  long long days = static_cast<long long>(std::trunc(value));
  long long ms = std::llround(std::fabs(value - static_cast<double>(days)) * kMsPerDay);
  // For example, 0.9999999999 rounds to 86400000 ms, which becomes 0 ms of day 1.
  if (ms >= kMsPerDay) {  // rounding reached the next midnight, away from zero
    ms -= kMsPerDay;
    days += value < 0 ? -1 : 1;
  }
  CivilFromDays(days + kEpochDays, year, month, day);
  hour = static_cast<int>(ms / 3600000);
  minute = static_cast<int>(ms / 60000 % 60);
  second = static_cast<int>(ms / 1000 % 60);
  msec = static_cast<int>(ms % 1000);
}

int DayOfWeek(TDateTime value) {
  // 1899-12-30 was a Saturday (7).
  long long dow = (static_cast<long long>(std::trunc(value)) + 6) % 7;  // the day is the whole part, also below 0
  // The % operator keeps a negative sign. Day -8 gives (-8+6)%7 = -2, lifted to 5, which returns 6
  // (Friday).
  if (dow < 0) dow += 7;
  return static_cast<int>(dow) + 1;
}
