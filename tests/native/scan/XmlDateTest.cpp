/*
 * Checks XmlDateToDateTime, which reads a date from fixed character columns and gives 0 for
 * anything it cannot read, and ParseDecimal, which accepts only a whole signed decimal within the
 * given bounds.
 */
#include <gtest/gtest.h>

#include "DateTimeUtil.h"
#include "XmlDate.h"

TEST(XmlDate, ReadsTheFixedColumns) {
  struct Case {
    const char* text;
    TDateTime expected;
  } const cases[] = {
      {"2010-11-20", EncodeDateTime(2010, 11, 20, 0, 0, 0, 0)},
      {"2010/11/20", EncodeDateTime(2010, 11, 20, 0, 0, 0, 0)},  // separators are not examined
      {"2010-11-20T21:29", EncodeDateTime(2010, 11, 20, 0, 0, 0, 0)},  // 16 characters: date only
      {"2010-11-20T21:29:05", EncodeDateTime(2010, 11, 20, 21, 29, 5, 0)},
      {"2010-11-20T21:29:05.123", EncodeDateTime(2010, 11, 20, 21, 29, 5, 123)},
      {"2010-11-20T21:29:05.123+08:00", EncodeDateTime(2010, 11, 20, 21, 29, 5, 123)},
      {"2010-11-20T21:29:xx.yyy", EncodeDateTime(2010, 11, 20, 21, 29, 0, 0)},
      {"2010-11-20T21:29:", EncodeDateTime(2010, 11, 20, 21, 29, 0, 0)},
      {"1899-12-30", 0},
      {"2010-02-30", 0},
      {"2010-13-01", 0},
      {"2010-11-20T25:00:00", 0},
      {"2010-11-20Tab:00:00", 0},
      {"20101120", 0},
      {"", 0},
      {"yyyy-mm-dd", 0},
  };
  // A 16-character text gives the date alone; 17 or more characters add hours and minutes, seconds
  // and milliseconds count only when readable, and anything after them is ignored. An impossible
  // date or hour gives 0.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(XmlDateToDateTime(c.text), c.expected) << c.text;
}

TEST(XmlDate, DecimalsAreStrict) {
  EXPECT_EQ(ParseDecimal("123", 0, 1000), 123);
  EXPECT_EQ(ParseDecimal("-5", -10, 10), -5);
  EXPECT_EQ(ParseDecimal("2147483647", INT32_MIN, INT32_MAX), 2147483647);
  // One past INT32_MAX fails instead of wrapping around.
  EXPECT_FALSE(ParseDecimal("2147483648", INT32_MIN, INT32_MAX));
  EXPECT_FALSE(ParseDecimal("3000000000", INT32_MIN, INT32_MAX));
  EXPECT_FALSE(ParseDecimal("99999999999999999999999", INT32_MIN, INT32_MAX));
  EXPECT_FALSE(ParseDecimal("", 0, 10));
  EXPECT_FALSE(ParseDecimal("-", 0, 10));
  EXPECT_FALSE(ParseDecimal("12a", 0, 100));
  // A leading blank or a trailing letter fails the whole text.
  EXPECT_FALSE(ParseDecimal(" 12", 0, 100));
}
