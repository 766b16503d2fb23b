// The library document: what is written, and how it reads back by the rules
// the program's scan engine follows.
#include <gtest/gtest.h>

#include "LibraryXmlFile.h"
#include "ZlibData.h"

using korvane::Library;
using korvane::LibraryEntry;
using korvane::ReadLibraryXml;

// Entries with XML-special characters, a UTF-8 name, empty strings, a size of -1 and the largest
// 32-bit size must each read back field for field.
TEST(LibraryDocument, RoundTripsEntriesWithAwkwardText) {
  Library lib;
  lib.system = "Windows 7 Ultimate Edition Service Pack 1 64-bit";
  lib.version = 42;
  lib.entries = {
      {"kernel32.dll", "System32\\", 1114112, "6.1.7601.17514 (win7sp1_rtm.101119-1850)", "2010-11-20T12:29:00.000",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"a&b<\"c\">.txt", "", -1, "", "", ""},
      {"\xC3\xA9t\xC3\xA9.dll", "Fonts\\sub dir\\", 2147483647, "1", "2001-01-01T00:00:00.000", ""},
  };
  // The result carries an optional library and an error text that explains an empty result.
  const auto read = ReadLibraryXml(korvane::WriteLibraryXml(lib));
  ASSERT_TRUE(read.library) << read.error;
  EXPECT_EQ(read.library->system, lib.system);
  EXPECT_EQ(read.library->version, 42);
  ASSERT_EQ(read.library->entries.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const LibraryEntry& a = lib.entries[i];
    const LibraryEntry& b = read.library->entries[i];
    EXPECT_EQ(a.fileName, b.fileName);
    EXPECT_EQ(a.filePath, b.filePath);
    EXPECT_EQ(a.fileSize, b.fileSize);
    EXPECT_EQ(a.fileVer, b.fileVer);
    EXPECT_EQ(a.creationTime, b.creationTime);
    EXPECT_EQ(a.sha256, b.sha256);
  }
}

// The written document must have a UTF-8 declaration, System then Version on the root, a <System>
// element for the file list, and empty attributes written out rather than dropped.
TEST(LibraryDocument, WritesRootAttributesAndTheFileListElement) {
  Library lib;
  lib.system = "Windows XP Professional Service Pack 3";
  lib.version = 7;
  lib.entries = {{"x.dll", "", 3000000000LL, "", "", ""}};  // a size beyond 32 bits is left out
  const std::string xml = korvane::WriteLibraryXml(lib);
  EXPECT_NE(xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
  EXPECT_NE(xml.find("System=\"Windows XP Professional Service Pack 3\" Version=\"7\""), std::string::npos);
  EXPECT_NE(xml.find("<System>"), std::string::npos);
  EXPECT_NE(xml.find("FileName=\"x.dll\" FilePath=\"\" FileVer=\"\""), std::string::npos);
  EXPECT_EQ(xml.find("FileSize"), std::string::npos);
}

TEST(LibraryDocument, ReadsByTheScanEngineRules) {
  // The version "x12" reads as 0. The file list is the first element named "system" in any case,
  // in document order, here the lowercase one inside Meta, so the later <System> is ignored. A
  // FileSize of "12a" becomes -1, while "-5" is kept, and CreationTime is taken as written.
  const auto read = ReadLibraryXml(
      "<Lib System='S' Version='x12'><Meta><system><F FileName='a.dll' FileSize='12a'/><G FileName='b.sys' "
      "FileSize='-5' CreationTime='2013-05-01'/></system></Meta><System><H FileName='late'/></System></Lib>");
  ASSERT_TRUE(read.library);
  EXPECT_EQ(read.library->version, 0);  // not a number
  ASSERT_TRUE(read.library->hasFileList);
  ASSERT_EQ(read.library->entries.size(), 2u);  // the first "System" in document order, any case
  EXPECT_EQ(read.library->entries[0].fileSize, -1);
  EXPECT_EQ(read.library->entries[1].fileSize, -5);
  EXPECT_EQ(read.library->entries[1].creationTime, "2013-05-01");

  // Mismatched tags and a document with no element give no library at all.
  EXPECT_FALSE(ReadLibraryXml("<a><b></a>").library);
  EXPECT_FALSE(ReadLibraryXml("<!-- only a comment -->").library);
  const auto noList = ReadLibraryXml("<System System='x' Version='3'/>");  // the root itself does not count
  ASSERT_TRUE(noList.library);
  EXPECT_FALSE(noList.library->hasFileList);
  EXPECT_EQ(noList.library->version, 3);
}

TEST(LibraryDocument, FormatsDatesAsTheReaderExpects) {
  // Seconds since the Unix epoch plus milliseconds, in UTC: 1367411400 is 2013-05-01 00:00 plus
  // 45000 seconds, which is 12:30:00.
  EXPECT_EQ(korvane::FormatXmlDate(0, 0), "1970-01-01T00:00:00.000");
  EXPECT_EQ(korvane::FormatXmlDate(1367411400, 250), "2013-05-01T12:30:00.250");
}

TEST(ZlibData, InflatesOnlyWholeValidStreams) {
  const std::string xml = std::string(100000, 'a') + "<end/>";
  const std::string packed = korvane::CompressZlib(xml);
  EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78u);  // a zlib header, nothing of our own before it
  // The second argument caps the inflated size. Output is returned only when the whole input is
  // exactly one complete stream.
  EXPECT_EQ(korvane::InflateZlib(packed, 1 << 20).data, xml);
  // Empty text still compresses to a valid stream, which inflates back to empty within a 16-byte
  // limit.
  EXPECT_EQ(korvane::InflateZlib(korvane::CompressZlib(""), 16).data, "");
  struct Case {
    const char* name;
    std::string input;
    size_t limit;
  } bad[] = {
      {"truncated", packed.substr(0, packed.size() - 3), 1 << 20},
      {"trailing bytes", packed + "x", 1 << 20},
      {"empty file", "", 1 << 20},
      {"not zlib", "<xml/>", 1 << 20},
      {"over the limit", packed, 1000},
  };
  // Each bad input must give no data and a non-empty error.
  for (const Case& c : bad) {
    const auto r = korvane::InflateZlib(c.input, c.limit);
    EXPECT_FALSE(r.data) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
  }
}
