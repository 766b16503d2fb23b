/*
 * Tests date and time formatting and parsing driven by locale patterns, plus the fixed form used
 * for home scan dates. Locale builds a TLocaleDateFormat from a short-date pattern, a long-time
 * pattern, AM/PM marks and English month and day names. The k* formats cover several national
 * layouts, named parts and quoted literals. Each formatting case is written and then read back to
 * the same value, the read cases check which foreign or loose texts a locale accepts, and the home
 * scan tests check the fixed form and its zero fallback.
 */
#include <gtest/gtest.h>

#include "DateTimeText.h"

namespace {

// Short names are the first three letters of the long ones, so "Wednesday" gives "Wed". Index 0 is
// January and Sunday.
TLocaleDateFormat Locale(const char* shortDate, const char* longTime, const char* am = "",
                         const char* pm = "") {
  TLocaleDateFormat f;
  f.ShortDate = shortDate;
  f.LongTime = longTime;
  f.TimeAM = am;
  f.TimePM = pm;
  const char* months[12] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
  const char* days[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (int i = 0; i < 12; ++i) {
    f.LongMonthNames[i] = months[i];
    f.ShortMonthNames[i] = std::string(months[i]).substr(0, 3);
  }
  for (int i = 0; i < 7; ++i) {
    f.LongDayNames[i] = days[i];
    f.ShortDayNames[i] = std::string(days[i]).substr(0, 3);
  }
  return f;
}

// kKO puts the AM/PM mark before the hour, kNames uses a quoted literal 'at' in its time pattern,
// and kQuoted quotes every character that is not part of the pattern.
const TLocaleDateFormat kUS = Locale("M/d/yyyy", "h:mm:ss tt", "AM", "PM");
const TLocaleDateFormat kGB = Locale("dd/MM/yyyy", "HH:mm:ss", "AM", "PM");
const TLocaleDateFormat kDE = Locale("dd.MM.yyyy", "HH:mm:ss");
const TLocaleDateFormat kJP = Locale("yyyy/MM/dd", "H:mm:ss", "午前", "午後");
const TLocaleDateFormat kFI = Locale("d.M.yyyy", "H.mm.ss");
const TLocaleDateFormat kKO = Locale("yyyy-MM-dd", "tt h:mm:ss", "오전", "오후");
const TLocaleDateFormat kNames = Locale("ddd, dd-MMM-yy", "'at' HH:mm:ss");
const TLocaleDateFormat kQuoted = Locale("yyyy'年'M'月'd'日'", "H'時'mm'分'ss'秒'");

// The millisecond is always 0, so round trips compare whole seconds.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return EncodeDateTime(y, mo, d, h, mi, s, 0);
}

struct FormatCase {
  const TLocaleDateFormat* Format;
  TDateTime Value;
  const char* Text;
};

// A value at exactly midnight is written as the date alone, and value 0 prints as 12/30/1899. In
// 12-hour form 00:05:09 is "12:05:09 AM". Every written text must parse back with the same locale
// to the identical value.
TEST(LocaleDateTime, WritesShortDateAndLongTimeLeavingOutMidnight) {
  const FormatCase cases[] = {
      {&kUS, At(2013, 5, 1, 12, 30, 0), "5/1/2013 12:30:00 PM"},
      {&kUS, At(2013, 5, 1, 0, 5, 9), "5/1/2013 12:05:09 AM"},
      {&kUS, At(2013, 5, 1), "5/1/2013"},
      {&kUS, 0, "12/30/1899"},
      {&kGB, At(2013, 5, 1, 23, 59, 59), "01/05/2013 23:59:59"},
      {&kDE, At(2013, 11, 7, 8, 0, 1), "07.11.2013 08:00:01"},
      {&kJP, At(2013, 5, 1, 9, 3, 4), "2013/05/01 9:03:04"},
      {&kFI, At(2013, 5, 1, 14, 30, 0), "1.5.2013 14.30.00"},
      {&kKO, At(2013, 5, 1, 14, 30, 0), "2013-05-01 오후 2:30:00"},
      {&kNames, At(2013, 5, 1, 14, 30, 0), "Wed, 01-May-13 at 14:30:00"},
      {&kQuoted, At(2013, 5, 1, 14, 30, 0), "2013年5月1日 14時30分00秒"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatLocaleDateTime(c.Value, *c.Format), c.Text);
    // Starting at -1 makes a parse that reports success without writing the value show up as a
    // mismatch.
    TDateTime back = -1;
    ASSERT_TRUE(ParseLocaleDateTime(c.Text, *c.Format, 2024, back)) << c.Text;
    EXPECT_DOUBLE_EQ(back, c.Value) << c.Text;
  }
}

struct ReadCase {
  const char* Text;
  const TLocaleDateFormat* Format;
  bool Reads;
  TDateTime Value;
};

// A text from another locale is read only when it happens to fit the pattern. US "5/1/2013" read
// with kGB gives 5 January. The own form tolerates extra spaces, lower-case marks and two-digit
// years: with 2024 passed in, "13" reads as 2013 and "75" as 1975. Impossible dates, an hour of
// 25, missing seconds and unknown day names are refused.
TEST(LocaleDateTime, ReadsOnlyWhatFollowsTheLocaleRules) {
  const ReadCase cases[] = {
      // Written by one locale, read by another.
      {"5/1/2013 12:30:00 PM", &kGB, false, 0},  // the AM/PM mark is left over
      {"5/1/2013", &kGB, true, At(2013, 1, 5)},  // another date
      {"5/1/2013 12:30:00 PM", &kDE, false, 0},
      {"07.11.2013 08:00:01", &kUS, false, 0},
      {"01/05/2013 23:59:59", &kUS, true, At(2013, 1, 5, 23, 59, 59)},
      {"13/05/2013", &kUS, false, 0},            // month 13
      {"2013/05/01 9:03:04", &kGB, false, 0},
      {"1.5.2013 14.30.00", &kDE, false, 0},     // time separator differs
      // Tolerated variations of the own form.
      {"  5/1/2013   12:30:00 pm ", &kUS, true, At(2013, 5, 1, 12, 30, 0)},
      {"5/1/2013\xC2\xA0" "12:30:00\xC2\xA0" "PM", &kUS, true, At(2013, 5, 1, 12, 30, 0)},
      {"5/1/13", &kUS, true, At(2013, 5, 1)},
      {"5/1/75", &kUS, true, At(1975, 5, 1)},
      {"12/30/1899 12:00:00 AM", &kUS, true, 0},
      // Not a date at all.
      {"", &kUS, false, 0},
      {"garbage", &kUS, false, 0},
      {"2/30/2013", &kUS, false, 0},
      {"5/1/2013 25:00:00", &kGB, false, 0},
      {"5/1/2013 12:30", &kUS, false, 0},
      {"Foo, 01-May-13 at 14:30:00", &kNames, false, 0},
  };
  for (const ReadCase& c : cases) {
    TDateTime value = -1;
    const bool reads = ParseLocaleDateTime(c.Text, *c.Format, 2024, value);
    EXPECT_EQ(reads, c.Reads) << c.Text;
    // The value is compared only when both sides say the text reads; a wrong acceptance or refusal
    // has already failed on reads.
    if (reads && c.Reads) {
      EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
    }
  }
}

struct HomeDateCase {
  const char* Text;
  TDateTime Value;
};

// Spaces around the dashes, digits run together and trailing text are all accepted. Anything
// unreadable, an impossible day or hour 24 gives 0. Reading stops partway on a bad separator and
// keeps the parts read so far, as the "12.30.00" case shows.
TEST(HomeScanDate, ReadsTheFixedFormOrZero) {
  const HomeDateCase cases[] = {
      {"2013-05-01 12:30:00", At(2013, 5, 1, 12, 30, 0)},
      {"20130501123000", At(2013, 5, 1, 12, 30, 0)},
      {"2013-05-01", At(2013, 5, 1)},
      {"2013 - 05 - 01 12:30:00 and more", At(2013, 5, 1, 12, 30, 0)},
      {"0", 0},
      {"", 0},
      {"garbage", 0},
      {"2013-02-30 00:00:00", 0},
      {"2013-05-01 24:00:00", 0},
      {"2013-05-01 12.30.00", At(2013, 5, 1, 12, 0, 0)},  // ".3" and "0." are no numbers
      {"2013-05-01É12300", At(2013, 5, 1, 0, 23, 0)},      // "É" is one character, not two
  };
  for (const HomeDateCase& c : cases) EXPECT_DOUBLE_EQ(StrToHomeScanDate(c.Text), c.Value) << c.Text;
}

// Three values, including a leap day, survive writing and reading back. The written form is
// year-month-day with dashes, then a space and hours:minutes:seconds.
TEST(HomeScanDate, WritesWhatItReads) {
  for (TDateTime v : {At(2013, 5, 1, 12, 30, 0), At(1999, 12, 31, 23, 59, 59), At(2024, 2, 29)}) {
    EXPECT_DOUBLE_EQ(StrToHomeScanDate(HomeScanDateToStr(v)), v);
  }
  EXPECT_EQ(HomeScanDateToStr(At(2013, 5, 1, 12, 30, 0)), "2013-05-01 12:30:00");
}

}  // namespace
