/*
 * Checks the date-time conversions against fixed stamps: encoding seven fields into a day count
 * since the epoch, decoding it back, refusing fields out of range, rounding to the millisecond
 * when decoding, and numbering weekdays. The stamp table drives both directions, so each row must
 * match to the millisecond.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "DateTimeUtil.h"

namespace {

// One table row: the seven fields and the day count they must encode to, with the time as a
// fraction of a day.
struct Stamp {
  int y, m, d, h, mi, s, ms;
  TDateTime value;
};

// Values as the day count since 1899-12-30 gives them.
const Stamp kStamps[] = {
    {1899, 12, 30, 0, 0, 0, 0, 0.0},
    {1900, 1, 1, 0, 0, 0, 0, 2.0},
    {1899, 12, 29, 6, 0, 0, 0, -1.25},  // before the epoch the time still counts forward
    {1899, 12, 30, 12, 0, 0, 0, 0.5},
    {2000, 2, 29, 0, 0, 0, 0, 36585.0},
    {2013, 7, 4, 21, 5, 0, 0, 41459.0 + (21 * 60 + 5) / 1440.0},
    {1, 1, 1, 0, 0, 0, 0, -693593.0},
    {9999, 12, 31, 23, 59, 59, 999, 2958465.0 + 86399999 / 86400000.0},
};

}  // namespace

TEST(DateTimeUtil, EncodesAndDecodesKnownDays) {
  for (const Stamp& t : kStamps) {
    // Tags each failure with its day count, since all stamps share one loop.
    SCOPED_TRACE(t.value);
    EXPECT_NEAR(EncodeDateTime(t.y, t.m, t.d, t.h, t.mi, t.s, t.ms), t.value, 1e-9);
    int y, m, d, h, mi, s, ms;
    DecodeDateTime(t.value, y, m, d, h, mi, s, ms);
    EXPECT_EQ(y, t.y);
    EXPECT_EQ(m, t.m);
    EXPECT_EQ(d, t.d);
    EXPECT_EQ(h, t.h);
    EXPECT_EQ(mi, t.mi);
    EXPECT_EQ(s, t.s);
    EXPECT_EQ(ms, t.ms);
  }
}

TEST(DateTimeUtil, RejectsFieldsOutOfRange) {
  // v starts at 123, so the last check can show that a refused encode leaves the output untouched.
  TDateTime v = 123;
  EXPECT_FALSE(TryEncodeDateTime(1900, 2, 29, 0, 0, 0, 0, v));  // 1900 was no leap year
  EXPECT_FALSE(TryEncodeDateTime(2013, 13, 1, 0, 0, 0, 0, v));
  EXPECT_FALSE(TryEncodeDateTime(2013, 4, 31, 0, 0, 0, 0, v));
  // Year 0 is refused; year 1 is the first year the stamps use.
  EXPECT_FALSE(TryEncodeDateTime(0, 1, 1, 0, 0, 0, 0, v));
  EXPECT_FALSE(TryEncodeDateTime(2013, 1, 1, 24, 0, 0, 0, v));
  EXPECT_FALSE(TryEncodeDateTime(2013, 1, 1, 0, 60, 0, 0, v));
  EXPECT_EQ(v, 123);
  // EncodeDateTime throws where TryEncodeDateTime returns false, here for month 0.
  EXPECT_THROW(EncodeDateTime(2013, 0, 1, 0, 0, 0, 0), std::out_of_range);
}

TEST(DateTimeUtil, RoundingToTheMillisecondCarriesIntoTheNextDay) {
  int y, m, d, h, mi, s, ms;
  // Decoding rounds to the nearest millisecond, so a value 1e-10 short of the day gives its
  // midnight rather than 23:59:59.999 on 3 July.
  DecodeDateTime(41459.0 - 1e-10, y, m, d, h, mi, s, ms);  // a hair before 4 July
  EXPECT_EQ(d, 4);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(ms, 0);
  // Before the epoch the same rounding gives -2.0, which is 28 December 1899 at midnight.
  DecodeDateTime(-1.9999999999, y, m, d, h, mi, s, ms);  // a hair before -2.0
  EXPECT_EQ(d, 28);
  EXPECT_EQ(h, 0);
}

TEST(DateTimeUtil, DayOfWeekCountsFromSunday) {
  // Days run from 1 for Sunday to 7 for Saturday.
  EXPECT_EQ(DayOfWeek(EncodeDateTime(2013, 7, 4, 9, 0, 0, 0)), 5);  // a Thursday
  EXPECT_EQ(DayOfWeek(0.0), 7);                                       // 1899-12-30, a Saturday
  // -1.25 falls on 29 December 1899, a Friday; the time of day does not change the weekday.
  EXPECT_EQ(DayOfWeek(-1.25), 6);
}
