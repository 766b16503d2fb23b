/*
 * Checks how picture names are built from a base name: fixed state suffixes for buttons and for
 * menus, a language code for per-language pictures, and a language-group suffix that only some
 * codes receive.
 */
#include <gtest/gtest.h>

#include "PictureNames.h"

TEST(PictureNames, ButtonAndMenuStatesUseTheirOwnSuffixes) {
  const ButtonPictureNames button = ButtonPictures("NormalButton");
  EXPECT_EQ(button.normal, "NormalButton_normal");
  EXPECT_EQ(button.down, "NormalButton_down");
  EXPECT_EQ(button.over, "NormalButton_over");
  // Menu pictures take capitalized suffixes, where button pictures take lower-case ones.
  const ButtonPictureNames menu = MenuPictures("MENU_SCAN");
  EXPECT_EQ(menu.normal, "MENU_SCAN_Normal");
  EXPECT_EQ(menu.down, "MENU_SCAN_Down");
  EXPECT_EQ(menu.over, "MENU_SCAN_Over");
}

TEST(PictureNames, EveryLanguageHasItsOwnPicture) {
  EXPECT_EQ(LanguagePictureName("Scan_Init_tpe", "eng"), "Scan_Init_tpe_eng");
  EXPECT_EQ(LanguagePictureName("Scan_Init_tpe", "tha"), "Scan_Init_tpe_tha");
}

TEST(PictureNames, LanguageGroupsFallBackToTheBaseName) {
  struct Case {
    const char* code;
    const char* expected;
  };
  // Only fre, jpn and tpe get a suffix of their own, written in upper case and matched in any
  // case; every other code, including an empty or two-letter one, falls back to the base name.
  const Case cases[] = {
      {"fre", "GameDll_Header_FRE"}, {"jpn", "GameDll_Header_JPN"}, {"tpe", "GameDll_Header_TPE"},
      {"FRE", "GameDll_Header_FRE"}, {"eng", "GameDll_Header"},     {"ger", "GameDll_Header"},
      {"tha", "GameDll_Header"},     {"", "GameDll_Header"},        {"fr", "GameDll_Header"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageGroupPictureName("GameDll_Header", c.code), c.expected) << c.code;
  }
}
