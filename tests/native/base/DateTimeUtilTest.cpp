/*
 * Checks EncodeDateTime and DecodeDateTime against known day numbers, where 1899-12-30 midnight is
 * 0.0 and the time of day is the fraction. For example, 21:05 adds 1265/1440 of a day. It also
 * checks that impossible dates encode to 0.0 and that DayOfWeek counts Sunday as 1.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "DateTimeUtil.h"

TEST(DateTimeUtil, KnownMoments) {
  // Each case must encode to expected within 1e-9 and decode back to the same parts, with
  // milliseconds 0.
  struct Case { int y, mo, d, h, mi, s; double expected; };
  const Case cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},
      {1900, 1, 1, 0, 0, 0, 2.0},
      {2013, 7, 4, 21, 5, 0, 41459.0 + (21 * 60 + 5) / 1440.0},
      {2000, 2, 29, 12, 0, 0, 36585.5},
  };
  for (const auto& c : cases) {
    const TDateTime v = EncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, 0);
    EXPECT_NEAR(v, c.expected, 1e-9) << c.y << "-" << c.mo << "-" << c.d;
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(v, y, mo, d, h, mi, s, ms);
    EXPECT_EQ(std::make_tuple(y, mo, d, h, mi, s, ms), std::make_tuple(c.y, c.mo, c.d, c.h, c.mi, c.s, 0));
  }
}

TEST(DateTimeUtil, InvalidPartsGiveNone) {
  // February 29 of 2013 (not a leap year), month 13 and hour 24 each give 0.0, the same value as
  // 1899-12-30 midnight.
  EXPECT_EQ(EncodeDateTime(2013, 2, 29, 0, 0, 0, 0), 0.0);
  EXPECT_EQ(EncodeDateTime(2013, 13, 1, 0, 0, 0, 0), 0.0);
  EXPECT_EQ(EncodeDateTime(2013, 1, 1, 24, 0, 0, 0), 0.0);
}

TEST(DateTimeUtil, DayOfWeek) {
  EXPECT_EQ(DayOfWeek(EncodeDateTime(2013, 7, 4, 9, 0, 0, 0)), 5);  // Thursday
  EXPECT_EQ(DayOfWeek(0.0), 7);                                       // Saturday
}
