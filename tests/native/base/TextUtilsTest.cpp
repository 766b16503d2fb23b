/*
 * Checks that the text helpers compare, search and order case-insensitively, folding only ASCII
 * letters. It also checks that Trim strips spaces, tabs and line ends and that ReplaceAll swaps
 * every match.
 */
#include <gtest/gtest.h>

#include <map>

#include "TextUtils.h"

TEST(TextUtils, FoldsOnlyAsciiCase) {
  EXPECT_TRUE(SameText("WinSxS\\", "winsxs\\"));
  EXPECT_FALSE(SameText("\xC3\x89", "\xC3\xA9"));  // É and é differ: only ASCII folds
  EXPECT_FALSE(SameText("abc", "abcd"));
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_GT(CompareText("abcd", "ABC"), 0);
  EXPECT_EQ(CompareText("", ""), 0);
}

TEST(TextUtils, PrefixSuffixAndSearch) {
  EXPECT_TRUE(StartsWithText("System32\\drivers\\", "SYSTEM32"));
  EXPECT_TRUE(EndsWithText("x.Resources.DLL", ".resources.dll"));
  // A suffix longer than the text never matches.
  EXPECT_FALSE(EndsWithText("dll", ".resources.dll"));
  // The result is the byte offset of the match: "C:\Windows\" is 11 characters.
  EXPECT_EQ(FindText("C:\\Windows\\WinSxS", "winsxs"), 11u);
  EXPECT_EQ(FindText("abc", "x"), std::string::npos);
}

TEST(TextUtils, TextLessMakesCaseInsensitiveKeys) {
  std::map<std::string, int, TextLess> m;
  m["Kernel32.dll"] = 1;
  EXPECT_EQ(m.count("KERNEL32.DLL"), 1u);
}

TEST(TextUtils, TrimAndReplace) {
  EXPECT_EQ(Trim("  a b \r\n"), "a b");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(ReplaceAll("a\\b\\c", "\\", "/"), "a/b/c");
}
