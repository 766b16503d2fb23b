#include "VersionText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ParseCase {
  const char* text;
  TFileVersionRec expected;
};

class ParseVersionTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseVersionTest, GivesTheFourFields) {
  const ParseCase& c = GetParam();
  const TFileVersionRec v = ParseVersion(c.text);
  EXPECT_EQ(v.Major, c.expected.Major) << c.text;
  EXPECT_EQ(v.Minor, c.expected.Minor) << c.text;
  EXPECT_EQ(v.Release, c.expected.Release) << c.text;
  EXPECT_EQ(v.Build, c.expected.Build) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseVersionTest,
    ::testing::Values(ParseCase{"6.0.0.12", {6, 0, 0, 12}}, ParseCase{"6.0.1.0", {6, 0, 1, 0}},
                      // Two dots or fewer: the fixed fallback, whatever the numbers.
                      ParseCase{"6.1.2", {1, 0, 0, 0}}, ParseCase{"9", {1, 0, 0, 0}}, ParseCase{"", {1, 0, 0, 0}},
                      // Parts that are not numbers fall back part by part.
                      ParseCase{"x.2.y.4", {1, 2, 0, 4}}, ParseCase{"6.0.0.12abc", {6, 0, 0, 0}},
                      // Extra parts are ignored; missing ones are 0.
                      ParseCase{"1.2.3.4.5", {1, 2, 3, 4}}, ParseCase{"...", {1, 0, 0, 0}},
                      ParseCase{"7...", {7, 0, 0, 0}},
                      // A blank ends a part; a server's trailing line break is no part.
                      ParseCase{"6.0.0.9\r\n", {6, 0, 0, 9}}, ParseCase{"6.0 0.1.2", {6, 0, 0, 1}},
                      ParseCase{"-1.0.0.0", {-1, 0, 0, 0}}, ParseCase{"99999999999.1.1.1", {1, 1, 1, 1}}));

struct CompareCase {
  const char* a;
  const char* b;
  int expected;
};

class CompareVersionTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareVersionTest, OrdersAsTheFieldsDo) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(CompareVersion(ParseVersion(c.a), ParseVersion(c.b)), c.expected) << c.a << " vs " << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, CompareVersionTest,
    ::testing::Values(CompareCase{"6.0.0.9", "6.0.0.12", -1}, CompareCase{"6.0.1.0", "6.0.0.12", 1},
                      CompareCase{"6.0.0.12", "6.0.0.12", 0}, CompareCase{"6.1.2", "1.0.0.0", 0},
                      CompareCase{"6.1.2", "6.0.0.1", -1}, CompareCase{"6.0.100000.0", "6.0.99999.9", 1},
                      CompareCase{"7.0.0.0", "6.9999.999999.9999", 1},
                      // A negative Major leads the number; one further in makes no
                      // number at all, which compares as 0.
                      CompareCase{"-1.0.0.0", "0.0.0.0", -1}, CompareCase{"1.-1.0.0", "0.0.0.0", 0}));

TEST(LibraryVersionFromAnswer, ReadsADecimalNumberOrGivesMinusOne) {
  const std::pair<const char*, int32_t> cases[] = {
      {"12", 12},   {"13\n", 13}, {" 7 ", 7},     {"abc", -1}, {"", -1},
      {"12abc", -1}, {"1 2", -1}, {"-5", -5},     {"+4", 4},   {"99999999999", -1},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(LibraryVersionFromAnswer(text), expected) << text;
}

}  // namespace
