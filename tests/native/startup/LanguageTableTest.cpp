/*
 * Tests the lookup of the language table and the picture names built from a language code. Indexes
 * outside 0 to 17 fall back to English, and index 3 is English within the range.
 */
#include <gtest/gtest.h>

#include "LanguageTable.h"
#include "PictureNames.h"

namespace {

TEST(LanguageTable, IndexesOutside0To17AreEnglish) {
  for (int index : {3, 18, -1, 1000, -1000}) EXPECT_STREQ(LanguageInfo(index).Code, "eng") << index;
  EXPECT_STREQ(LanguageInfo(0).Code, "den");
  EXPECT_STREQ(LanguageInfo(12).Code, "rus");
  EXPECT_STREQ(LanguageInfo(17).Code, "tpe");
  // The Russian name starts with a Latin P.
  EXPECT_EQ(std::string(LanguageInfo(12).DisplayName), "P\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9");
}

// LanguagePictureName always appends an underscore and the code. LanguageGroupPictureName adds an
// upper-case suffix only for some codes (fre, jpn and tpe here), while eng and den keep the base
// name.
TEST(LanguageTable, PictureNamesFollowTheLanguage) {
  struct Case {
    int Index;
    const char* Full;
    const char* ThreeSuffix;
  } cases[] = {
      {3, "Scan_Init_tpe_eng", "ScanDll_Header"},
      {5, "Scan_Init_tpe_fre", "ScanDll_Header_FRE"},
      {7, "Scan_Init_tpe_jpn", "ScanDll_Header_JPN"},
      {17, "Scan_Init_tpe_tpe", "ScanDll_Header_TPE"},
      {0, "Scan_Init_tpe_den", "ScanDll_Header"},
      {-1, "Scan_Init_tpe_eng", "ScanDll_Header"},
  };
  for (const Case& c : cases) {
    const std::string code = LanguageCode(c.Index);
    EXPECT_EQ(LanguagePictureName("Scan_Init_tpe", code), c.Full);
    EXPECT_EQ(LanguageGroupPictureName("ScanDll_Header", code), c.ThreeSuffix);
  }
}

}  // namespace
