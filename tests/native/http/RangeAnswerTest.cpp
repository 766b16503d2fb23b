// Which answers to a ranged GET may put bytes into the file, and where.
#include <gtest/gtest.h>

#include "RangeAnswer.h"

// Each row gives the status, the Content-Range header and the offset the request asked from. A 200
// only counts as raAsAsked when the request started at 0; from 1500 it is raWholeFile, because the
// body then starts at byte 0 of the file. A 206 must start exactly at the asked offset.
TEST(RangeAnswer, OnlyFileDataAtTheRightOffsetIsWritten) {
  struct Case {
    unsigned status;
    const char* contentRange;
    int64_t askedFrom;
    TRangeAnswer expected;
  };
  // The unit is matched in any case and after leading spaces, and an unknown total "*" is accepted
  // here. A missing end, an end before the start, "=" in place of a space, a start too large to
  // hold, a 416 and every status besides 200 and 206 are refused.
  const Case cases[] = {
      {200, "", 0, TRangeAnswer::raAsAsked},
      {200, "", 1500, TRangeAnswer::raWholeFile},
      {206, "bytes 1500-20000/300000", 1500, TRangeAnswer::raAsAsked},
      {206, "bytes 1500-20000/*", 1500, TRangeAnswer::raAsAsked},
      {206, "  BYTES  1500-1500/1501", 1500, TRangeAnswer::raAsAsked},
      {206, "bytes 0-20000/300000", 1500, TRangeAnswer::raRefused},
      {206, "bytes 1501-20000/300000", 1500, TRangeAnswer::raRefused},
      {206, "", 1500, TRangeAnswer::raRefused},
      {206, "bytes 1500-/300000", 1500, TRangeAnswer::raRefused},
      {206, "bytes 1500-1400/300000", 1500, TRangeAnswer::raRefused},
      {206, "bytes=1500-20000/300000", 1500, TRangeAnswer::raRefused},
      {206, "bytes 99999999999999999999-1/2", 1500, TRangeAnswer::raRefused},
      {416, "bytes */300000", 1500, TRangeAnswer::raRefused},
      {404, "", 0, TRangeAnswer::raRefused},
      {500, "", 0, TRangeAnswer::raRefused},
      {204, "", 0, TRangeAnswer::raRefused},
      {302, "", 0, TRangeAnswer::raRefused},
  };
  // The message repeats the inputs so a failing row can be told apart from the others.
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeRangeAnswer(c.status, c.contentRange, c.askedFrom), c.expected)
        << c.status << " " << c.contentRange << " asked from " << c.askedFrom;
  }
}

// This form also passes the total the caller expects, 300000, and the response's Content-Length,
// where -1 means no length was sent.
TEST(RangeAnswer, AnAnswerForAFileOfAnotherSizeIsRefused) {
  struct Case {
    unsigned status;
    const char* contentRange;
    int64_t askedFrom;
    int64_t contentLength;
    TRangeAnswer expected;
  };
  // A total other than 300000 is refused, and so is a total of "*" or "3x" once a total is
  // expected. For a 200, the length must equal 300000 or be unknown (-1); 299999 is refused even
  // when asked from 0.
  const Case cases[] = {
      {206, "bytes 1500-300000/300000", 1500, 298500, TRangeAnswer::raAsAsked},
      {206, "bytes 1500-300000/300001", 1500, 298501, TRangeAnswer::raRefused},
      {206, "bytes 1500-20000/*", 1500, 18501, TRangeAnswer::raRefused},
      {206, "bytes 1500-20000/3x", 1500, 18501, TRangeAnswer::raRefused},
      {200, "", 1500, 300000, TRangeAnswer::raWholeFile},
      {200, "", 1500, 300001, TRangeAnswer::raRefused},
      {200, "", 1500, -1, TRangeAnswer::raWholeFile},
      {200, "", 0, 299999, TRangeAnswer::raRefused},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeRangeAnswer(c.status, c.contentRange, c.askedFrom, 300000, c.contentLength), c.expected)
        << c.status << " " << c.contentRange << " length " << c.contentLength;
  }
  // The total is the number after the slash, and -1 stands for "*".
  EXPECT_EQ(ContentRangeTotal("bytes 0-9/10"), 10);
  EXPECT_EQ(ContentRangeTotal("bytes 0-9/*"), -1);
}
