// The progress figures, the report-to-list status table and the resume
// record's bytes.
#include <gtest/gtest.h>

#include "ResumeRecord.h"
#include "UpdateTask.h"

namespace {

TEST(ProgressFigures, PercentTextAndNumbers) {
  // Each row is a done and total pair, the expected text, and the expected percentages rounded to
  // nearest and rounded down.
  struct Case {
    int64_t done, total;
    const char* text;
    int32_t rounded, floored;
  } cases[] = {
      {0, 0, "", 0, 0},           {5, -1, "", 0, 0},          {375, 1000, "37.5%", 38, 37},
      {1, 3, "33.3%", 33, 33},    {2, 3, "66.7%", 67, 66},    {1000, 1000, "100.0%", 100, 100},
  };
  // Zero or negative totals give empty text and 0. 375/1000 is 37.5, so it reads "37.5%", rounds
  // up to 38 and floors to 37. 2/3 is 66.67, so it reads "66.7%", rounds to 67 and floors to 66.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.done) + "/" + std::to_string(c.total));
    EXPECT_EQ(PercentText(c.done, c.total), c.text);
    EXPECT_EQ(PercentRounded(c.done, c.total), c.rounded);
    EXPECT_EQ(PercentFloor(c.done, c.total), c.floored);
  }
}

// Elapsed milliseconds are cut down to whole seconds: 999 ms is 0 s and gives 0; 1999 ms is 1 s
// and gives 5000; 2500 ms is 2 s and gives 2500.
TEST(ProgressFigures, SpeedCountsWholeSecondsOnly) {
  EXPECT_EQ(SpeedFigure(5000, 999), 0.0);
  EXPECT_EQ(SpeedFigure(5000, 1999), 5000.0);
  EXPECT_EQ(SpeedFigure(5000, 2500), 2500.0);
}

// dsFailer is the only report code that shares its list status with another code; it maps to
// susStop, as dsStop does.
TEST(StatusTable, EveryReportCodeMapsToItsListStatus) {
  const std::pair<TDownLoadStatus, TSoftUpdateStatus> table[] = {
      {dsNone, susNone},
      {dsWaitforConnection, susWaitforConnection},
      {dsDownProcUpdate, susDownLoading},
      {dsPause, susPause},
      {dsStop, susStop},
      {dsFailer, susStop},
      {dsDownLoadComplete, susDownLoadComplete},
      {dsSetuping, susSetuping},
      {dsSetupFailure, susSetupFailure},
      {dsSetupComplete, susSetupComplete},
  };
  for (const auto& [code, status] : table) EXPECT_EQ(SoftUpdateStatusOf(code), status) << int(code);
  TSoftUpdateDetailInfo row;
  // ApplyReport copies the report's progress, speed and percentage text into the row and sets the
  // status from the code.
  ApplyReport(row, TDownLoadTask{42, 1234.0, "42.0%", nullptr}, dsDownProcUpdate);
  EXPECT_EQ(row.UpdateStatus, susDownLoading);
  EXPECT_EQ(row.Process, 42);
  EXPECT_EQ(row.Speed, 1234.0);
  EXPECT_EQ(row.Percentage, "42.0%");
}

TEST(ResumeRecordBytes, OneSegmentIsTwentyLittleEndianBytes) {
  // A header with size 300000 and one segment, and one segment covering 0 to 300000 with
  // 0x00020304 done; each byte of that value differs, so the byte order shows.
  const TResumeRecord record{{300000, 1}, {{0, 300000, 0x00020304}}};
  const std::string bytes = EncodeResumeRecord(record);
  // Five four-byte fields: size, segment count, begin, end and done.
  ASSERT_EQ(bytes.size(), 20u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xE0\x93\x04\x00", 4));
  // The done count sits in the last four bytes, least significant byte first.
  EXPECT_EQ(bytes.substr(16, 4), std::string("\x04\x03\x02\x00", 4));
  const auto back = DecodeResumeRecord(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Segments[0].Done, 0x00020304);
}

TEST(ResumeRecordBytes, RecordsOutsideWhatCanBeResumedAreRefused) {
  auto encode = [](TResumeRecord r) { return EncodeResumeRecord(r); };
  // A valid header with no segment after it, which is one of the refused cases below.
  const std::string header = encode({{1000, 1}, {}});
  const std::string cases[] = {
      "",
      header,                                                      // header alone
      encode({{1000, 3}, {{0, 300, 0}, {300, 600, 0}, {600, 1000, 0}}}),  // three segments
      encode({{1000, 1}, {{0, 1200, 0}}}),                         // past the size
      encode({{1000, 1}, {{0, 1000, 1001}}}),                      // done past the end
      encode({{1000, 1}, {{0, 1000, -1}}}),
      encode({{0, 1}, {{0, 0, 0}}}),                               // no size
      encode({{1000, 1}, {{0, 1000, 10}}}) + "x",                  // trailing bytes
      encode(TResumeRecord{{1000, 1}, {{0, 1000, 10}}, "\"tag\""}) + "x",         // validator shorter than the rest
      encode(TResumeRecord{{1000, 1}, {{0, 1000, 10}}, "\"t\nag\""}),            // not a header value
      encode({{1000, 1}, {{0, 1000, 10}}}) + std::string("\0\0\0\0", 4),  // empty validator
  };
  // Each case must decode to an empty result; the byte count in the message tells the failing case
  // apart.
  for (const std::string& bytes : cases) EXPECT_FALSE(DecodeResumeRecord(bytes)) << bytes.size();
  // One segment inside the size, with done at 400 of 1000, is accepted.
  const auto good = DecodeResumeRecord(encode({{1000, 1}, {{0, 1000, 400}}}));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->Segments[0].Done, 400);
}

TEST(ResumeRecordBytes, TheFilesVersionFollowsTheSegments) {
  const std::string bytes = EncodeResumeRecord({{1000, 1}, {{0, 1000, 400}}, "\"3e8-1\""});
  // The 20 segment bytes, a 4-byte length, and the 7 characters of the validator.
  ASSERT_EQ(bytes.size(), 20u + 4 + 7);
  EXPECT_EQ(bytes.substr(20, 4), std::string("\x07\0\0\0", 4));
  const auto back = DecodeResumeRecord(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Validator, "\"3e8-1\"");
  EXPECT_EQ(back->Segments[0].Done, 400);
  // The first 20 bytes alone still decode, with an empty validator, so records written without one
  // stay resumable.
  EXPECT_EQ(DecodeResumeRecord(bytes.substr(0, 20))->Validator, "");  // a record of before
}

}  // namespace
