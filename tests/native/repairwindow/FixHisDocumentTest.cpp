// The fix history document: what is appended reads back in order, what a
// document already holds is kept, and a damaged or foreign document gives
// the records that can be read, never a failure.
#include <gtest/gtest.h>

#include "FixHisDocument.h"

namespace {

// Passed in as today's date; records without a readable FixDate or CreationTime take this value,
// as the defaults test shows.
constexpr TDateTime kToday = 45000;

// Builds a record with every field set; the size of 5,000,000,000 is beyond 32 bits, so writing
// and reading must both carry 64-bit sizes.
TFixHisRec Record(const std::string& name, TDateTime fixDate) {
  TFixHisRec r;
  r.FixDate = fixDate;
  r.FileName = name;
  r.FilePath = "C:\\windows\\System32";
  r.FileVer = "6.1.7601.17514";
  r.FileSize = 5'000'000'000LL;
  r.CreationTime = 40502.5;
  return r;
}

// Marks its input, so a test can tell which text went through the legacy decoder.
std::string Legacy(std::string_view ansi) { return "legacy:" + std::string(ansi); }

TEST(FixHisDate, WritesMillisecondsOrTheDateAlone) {
  // 0.88125 of a day is 21:09; a time part is written with milliseconds and a Z suffix.
  EXPECT_EQ(FixHisDateText(41459.88125), "2013-07-04T21:09:00.000Z");
  // A whole day count has no time part, so only the date is written.
  EXPECT_EQ(FixHisDateText(41459.0), "2013-07-04");
  // 0.123 / 86400 adds 123 milliseconds, which must survive rounding into the text.
  EXPECT_EQ(FixHisDateText(41459.5 + 0.123 / 86400), "2013-07-04T12:00:00.123Z");
}

TEST(FixHisDocument, AppendedRecordsReadBackAfterThoseAlreadyThere) {
  // Empty input starts a new document; the null decoder means no legacy decoding is done.
  const std::string first = AppendFixHisXml("", {Record("a.dll", 41459.5)}, kToday, nullptr);
  EXPECT_NE(first.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
  // The exact element text fixes the attribute order, the two-space indent and the self-closing
  // form; a CreationTime of 40502.5 is written as noon.
  EXPECT_NE(first.find("<FixHis>\n  <His FixDate=\"2013-07-04T12:00:00.000Z\" FileName=\"a.dll\" "
                       "FilePath=\"C:\\windows\\System32\" FileSize=\"5000000000\" FileVer=\"6.1.7601.17514\" "
                       "CreationTime=\"2010-11-20T12:00:00.000Z\" />"),
            std::string::npos)
      << first;
  const std::string second =
      AppendFixHisXml(first, {Record("b.dll", 41460.25), Record("ü \"&<.dll", 41461.75)}, kToday, nullptr);
  const TFixHisRead read = ParseFixHis(second, kToday, nullptr);
  EXPECT_FALSE(read.Damaged);
  // Records read back in document order: the first one stays first, and the new ones follow in the
  // order they were given.
  ASSERT_EQ(read.Records.size(), 3u);
  EXPECT_EQ(read.Records[0].FileName, "a.dll");
  EXPECT_EQ(read.Records[1].FileName, "b.dll");
  EXPECT_EQ(read.Records[2].FileName, "ü \"&<.dll");
  EXPECT_DOUBLE_EQ(read.Records[1].FixDate, 41460.25);
  EXPECT_EQ(read.Records[2].FileSize, 5'000'000'000LL);
  EXPECT_DOUBLE_EQ(read.Records[2].CreationTime, 40502.5);
}

TEST(FixHisDocument, AWholeDocumentKeepsWhatItHoldsBesideTheRecords) {
  // Holds a comment and an element of another name that carries an extra attribute.
  const std::string doc = "<?xml version=\"1.0\"?><FixHis><!-- kept --><Other FileName=\"x\" Note=\"y\"/></FixHis>";
  const std::string out = AppendFixHisXml(doc, {Record("a.dll", 41459.5)}, kToday, nullptr);
  EXPECT_NE(out.find("<!-- kept -->"), std::string::npos);
  EXPECT_NE(out.find("Note=\"y\""), std::string::npos);
  EXPECT_EQ(ParseFixHis(out, kToday, nullptr).Records.size(), 2u);  // every child element counts
}

TEST(FixHisDocument, MissingOrUnreadableAttributesReadAsTheirDefaults) {
  const TFixHisRead read = ParseFixHis(
      "<FixHis><His FileName=\"a\"/><His FixDate=\"junk\" FileSize=\"12x\" CreationTime=\"2010-11-20\"/></FixHis>",
      kToday, nullptr);
  ASSERT_EQ(read.Records.size(), 2u);
  // A missing or unreadable FileSize reads as -1; "12x" is rejected as a whole rather than read as
  // 12.
  EXPECT_EQ(read.Records[0].FileSize, -1);
  EXPECT_DOUBLE_EQ(read.Records[0].FixDate, kToday);
  EXPECT_DOUBLE_EQ(read.Records[0].CreationTime, kToday);
  EXPECT_EQ(read.Records[0].FilePath, "");
  EXPECT_DOUBLE_EQ(read.Records[1].FixDate, kToday);
  EXPECT_EQ(read.Records[1].FileSize, -1);
  // A date without a time reads as midnight of that day.
  EXPECT_DOUBLE_EQ(read.Records[1].CreationTime, 40502.0);
}

TEST(FixHisDocument, TextThatIsNotUtf8GoesThroughTheLegacyDecoder) {
  // "\xE9" on its own is not valid UTF-8, so FileName goes through the decoder; FileVer is valid
  // UTF-8 and is kept as it is.
  const TFixHisRead read = ParseFixHis("<FixHis><His FileName=\"caf\xE9.dll\" FileVer=\"\xC3\xA9\"/></FixHis>",
                                       kToday, &Legacy);
  ASSERT_EQ(read.Records.size(), 1u);
  EXPECT_EQ(read.Records[0].FileName, "legacy:caf\xE9.dll");
  EXPECT_EQ(read.Records[0].FileVer, "\xC3\xA9");
}

TEST(FixHisDocument, ADamagedDocumentGivesTheRecordsThatCanBeRead) {
  const std::string whole = AppendFixHisXml("", {Record("a.dll", 41459.5), Record("b.dll", 41460.5)}, kToday,
                                            nullptr);
  // Finds the offset of the second His element by searching past the first one.
  const size_t second = whole.find("<His", whole.find("<His") + 1);
  struct Case {
    const char* name;
    std::string bytes;
    size_t records;
  } cases[] = {
      {"cut inside the last element", whole.substr(0, second + 30), 1},
      {"cut after the last element", whole.substr(0, whole.find("</FixHis>")), 2},
      {"empty file", "", 0},
      {"not XML at all", std::string("\x00\x01\xFFgarbage", 10), 0},
      {"no root", "<?xml version=\"1.0\"?>", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TFixHisRead read = ParseFixHis(c.bytes, kToday, nullptr);
    // Every case here is flagged as damaged, the empty file included.
    EXPECT_TRUE(read.Damaged);
    ASSERT_EQ(read.Records.size(), c.records);
    if (c.records > 0) {
      EXPECT_EQ(read.Records[0].FileName, "a.dll");
    }
    // Appending writes a whole document anew: what could be read, then the new record.
    const TFixHisRead after = ParseFixHis(AppendFixHisXml(c.bytes, {Record("c.dll", 41461.5)}, kToday, nullptr),
                                          kToday, nullptr);
    EXPECT_FALSE(after.Damaged);
    ASSERT_EQ(after.Records.size(), c.records + 1);
    EXPECT_EQ(after.Records.back().FileName, "c.dll");
  }
}

TEST(FixHisDocument, ClearingLeavesAWholeEmptyDocument) {
  const std::string whole = AppendFixHisXml("", {Record("a.dll", 41459.5)}, kToday, nullptr);
  // Clearing works the same from a whole document, a half one, or plain junk.
  for (const std::string& before : {whole, whole.substr(0, whole.size() / 2), std::string("junk")}) {
    const std::string cleared = ClearedFixHisXml(before);
    const TFixHisRead read = ParseFixHis(cleared, kToday, nullptr);
    EXPECT_FALSE(read.Damaged) << cleared;
    EXPECT_TRUE(read.Records.empty());
    // The cleared text still has a FixHis root element.
    EXPECT_NE(cleared.find("<FixHis"), std::string::npos);
  }
}

}  // namespace
