// "Home.dat": what is written reads back; anything damaged or foreign reads
// as no saved list.
#include <gtest/gtest.h>

#include <zlib.h>

#include "HomeDataFile.h"

namespace {

// A group row: only IsFather and the kind are set, so its texts stay empty and its size keeps the
// default that the layout test shows as -1.
TDllErrorInfo Group(TFileType kind) {
  TDllErrorInfo g;
  g.IsFather = true;
  g.FileType = kind;
  return g;
}

// A file row with every field set: the size needs more than 32 bits, and the download state is not
// the default, so the test can show that decoding does not restore it.
TDllErrorInfo File(const std::string& name, const std::string& path, TFileType kind) {
  TDllErrorInfo f;
  f.FileName = name;
  f.FilePath = path;
  f.FileVer = "6.1.7601.17514";
  f.FileSize = 5'000'000'000LL;
  f.CreationTime = 40179.5;
  f.FileType = kind;
  f.DownLoadInfo = {0.5, 0.7, dlsFailer};
  return f;
}

// The file with another format version and a CRC that matches it.
std::string WithVersion(std::string bytes, uint16_t version) {
  // Drops the 4-byte CRC at the end, writes the version low byte first just after the 8-byte
  // magic, then appends a fresh crc32 of everything before it, low byte first.
  bytes.resize(bytes.size() - 4);
  bytes[8] = static_cast<char>(version & 0xFF);
  bytes[9] = static_cast<char>(version >> 8);
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((crc >> (8 * i)) & 0xFF);
  return bytes;
}

std::vector<TDllErrorInfo> SampleRows() {
  // Two groups with their files, one with a non-ASCII name and one with an empty path.
  return {Group(ftDll), File("a.dll", "System32\\", ftDll), File("Ünïcødé 日本.dll", "", ftDll),
          Group(ftSys), File("disk.sys", "System32\\drivers\\", ftSys)};
}

}  // namespace

TEST(HomeDataFile, RowsReadBackWithTheirFieldsAndStartUnrepaired) {
  std::vector<TDllErrorInfo> back;
  ASSERT_TRUE(DecodeHomeData(EncodeHomeData(SampleRows()), back));
  const std::vector<TDllErrorInfo> rows = SampleRows();
  ASSERT_EQ(back.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(back[i].FileName, rows[i].FileName);
    EXPECT_EQ(back[i].FilePath, rows[i].FilePath);
    EXPECT_EQ(back[i].FileVer, rows[i].FileVer);
    EXPECT_EQ(back[i].FileSize, rows[i].FileSize);
    EXPECT_EQ(back[i].CreationTime, rows[i].CreationTime);
    EXPECT_EQ(back[i].IsFather, rows[i].IsFather);
    EXPECT_EQ(back[i].FileType, rows[i].FileType);
    EXPECT_EQ(back[i].ScanType, rows[i].ScanType);
    // Download state is not read back: every row starts at dlsInit with no prior percent.
    EXPECT_EQ(back[i].DownLoadInfo.Status, dlsInit);
    EXPECT_EQ(back[i].DownLoadInfo.PriorPercent, 0);
  }
  // An empty list round-trips too, as a frame with no rows.
  ASSERT_TRUE(DecodeHomeData(EncodeHomeData({}), back));
  EXPECT_TRUE(back.empty());
}

TEST(HomeDataFile, RowLayoutInsideTheFrame) {
  // Between the version and the row data is a 4-byte row count, and each empty text is a 4-byte
  // zero length.
  const std::string bytes = EncodeHomeData({Group(ftDll)});
  // magic, version 1, one row: three empty texts, size -1, time 0, flags 1, 1, 0, then the CRC.
  const std::string expected = std::string("KVHOMDAT\x01\x00\x01\x00\x00\x00", 14) + std::string(12, '\0') +
                               std::string(8, '\xFF') + std::string(8, '\0') + std::string("\x01\x01\x00", 3);
  // The encoded file is this prefix followed by the 4-byte CRC.
  ASSERT_EQ(bytes.size(), expected.size() + 4);
  EXPECT_EQ(bytes.substr(0, expected.size()), expected);
}

TEST(HomeDataFile, DamagedOrForeignFilesReadAsNoList) {
  const std::string good = EncodeHomeData(SampleRows());
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"foreign", "MZ\x90\x00 some other program's file"},
      {"cut", good.substr(0, good.size() - 7)},
      {"trailing", good + "x"},
  };
  std::string flipped = good;
  // Byte 40 lies inside the row data, so the CRC no longer matches.
  flipped[40] ^= 0x20;
  cases.emplace_back("bit flipped", flipped);
  // The CRC is right but version 2 is still refused.
  cases.emplace_back("later version", WithVersion(good, 2));
  std::vector<TDllErrorInfo> rows;
  ASSERT_TRUE(DecodeHomeData(WithVersion(good, kHomeDataVersion), rows));  // the helper itself is sound
  for (const auto& [what, bytes] : cases) {
    // rows is filled before each case, so the empty check shows that a failed decode also clears
    // it.
    rows = SampleRows();
    EXPECT_FALSE(DecodeHomeData(bytes, rows)) << what;
    EXPECT_TRUE(rows.empty()) << what;
  }
}

TEST(HomeDataFile, RowsThatCannotBeRepairedSafelyAreRefused) {
  // Encoding accepts each list; only decoding refuses it, so such rows never reach a loaded list.
  const std::vector<std::vector<TDllErrorInfo>> lists = {
      {File("a.dll", "System32\\", ftDll)},                     // a file row before any group
      {Group(ftDll), File("a.dll", "..\\..\\Users\\", ftDll)},  // climbs out of the Windows folder
      {Group(ftDll), File("a.dll", "C:\\Temp\\", ftDll)},       // names a drive
      {Group(ftDll), File("..\\a.dll", "", ftDll)},
  };
  for (const auto& list : lists) {
    std::vector<TDllErrorInfo> rows;
    // The failure message names the row that should have been refused.
    EXPECT_FALSE(DecodeHomeData(EncodeHomeData(list), rows)) << list.back().FilePath << list.back().FileName;
  }
}
