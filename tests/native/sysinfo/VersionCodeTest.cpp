/*
 * Tests for VersionCodeMatches: each one-byte code matches only the platform, major and minor it
 * stands for. Only the low seven bits count, and NT codes require platform 2.
 */
#include <gtest/gtest.h>

#include "VersionCode.h"

namespace {

struct System {
  const char* name;
  uint32_t platform, major, minor;
  // A zero code means the system matches no code at all.
  uint8_t code;  // the one code it answers to; 0 for none
};

// NT 3.51 shares the NT 4 code. Windows 8, Win32s and a 9x with major 5 match nothing.
const System kSystems[] = {
    {"95", 1, 4, 0, wvWin95},         {"98", 1, 4, 10, wvWin98},
    {"Me", 1, 4, 90, wvWinMe},        {"NT 3.51", 2, 3, 51, wvWinNT4},
    {"NT 4", 2, 4, 0, wvWinNT4},      {"2000", 2, 5, 0, wvWin2000},
    {"XP", 2, 5, 1, wvWinXP},         {"2003", 2, 5, 2, wvWin2003},
    {"Vista", 2, 6, 0, wvWinVista},   {"7", 2, 6, 1, wvWin7},
    {"8", 2, 6, 2, 0},                {"Win32s", 0, 3, 10, 0},
    {"9x with major 5", 1, 5, 0, 0},
};

TEST(VersionCode, EachSystemAnswersToItsCodeOnly) {
  for (const System& s : kSystems) {
    // All 128 seven-bit codes are tried against each system.
    for (int code = 0; code < 128; ++code) {
      const bool expected = s.code != 0 && code == s.code;
      EXPECT_EQ(VersionCodeMatches(static_cast<uint8_t>(code), s.platform, s.major, s.minor), expected)
          << s.name << " code " << code;
    }
  }
}

TEST(VersionCode, OnlyTheLowSevenBitsCount) {
  // Setting the high bit leaves the match unchanged.
  EXPECT_TRUE(VersionCodeMatches(0x80 | wvWin7, 2, 6, 1));
  EXPECT_TRUE(VersionCodeMatches(0x80 | wvWin95, 1, 4, 0));
  EXPECT_FALSE(VersionCodeMatches(0x80, 2, 6, 1));
}

TEST(VersionCode, NtCodesNeedTheNtPlatform) {
  EXPECT_FALSE(VersionCodeMatches(wvWin7, 1, 6, 1));
  EXPECT_FALSE(VersionCodeMatches(wvWin95, 2, 4, 0));
  EXPECT_FALSE(VersionCodeMatches(wvWinNT4, 1, 4, 0));
}

}  // namespace
