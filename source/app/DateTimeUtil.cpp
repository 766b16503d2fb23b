#include "DateTimeUtil.h"

#include <cmath>

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return (m == 2 && IsLeap(y)) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 to the given date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;  // relative to 1970-01-01
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const int64_t kEpoch = DaysFromCivil(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

}  // namespace

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || ms < 0 || ms > 999)
    return 0;
  const double days = static_cast<double>(DaysFromCivil(year, month, day) - kEpoch);
  const double frac = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + ms;
  // Before the epoch the fraction counts forward from the day as well.
  return days >= 0 ? days + frac / kMsPerDay : days - frac / kMsPerDay;
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second, int& ms) {
  double whole = std::trunc(value);
  double frac = std::fabs(value - whole);
  int64_t msOfDay = static_cast<int64_t>(std::llround(frac * kMsPerDay));
  if (msOfDay >= static_cast<int64_t>(kMsPerDay)) {
    msOfDay -= static_cast<int64_t>(kMsPerDay);
    whole += value >= 0 ? 1 : -1;
  }
  CivilFromDays(static_cast<int64_t>(whole) + kEpoch, year, month, day);
  hour = static_cast<int>(msOfDay / 3600000);
  minute = static_cast<int>(msOfDay / 60000 % 60);
  second = static_cast<int>(msOfDay / 1000 % 60);
  ms = static_cast<int>(msOfDay % 1000);
}

int DayOfWeek(TDateTime value) {
  // 1899-12-30 was a Saturday (7).
  const int64_t days = static_cast<int64_t>(std::floor(value));
  int64_t dow = (days + 6) % 7;
  if (dow < 0) dow += 7;
  return static_cast<int>(dow) + 1;
}
