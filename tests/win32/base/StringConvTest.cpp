/*
 * Tests for conversions between UTF-8, wide strings and the ANSI code page, and for ShowPrompt
 * being answered by a PromptRecorder.
 */
#include <gtest/gtest.h>

#include "Prompt.h"
#include "PromptRecorder.h"
#include "StringConv.h"

TEST(StringConv, RoundTripsTextOutsideTheAnsiRange) {
  // The emoji needs a surrogate pair in wide form and must survive the round trip.
  const std::string text = "窗口过程赋值出错 é ß \xF0\x9F\x98\x80";
  std::wstring wide = Widen(text);
  EXPECT_EQ(wide.substr(0, 3), L"窗口过");
  EXPECT_EQ(Narrow(wide), text);
  EXPECT_EQ(Widen(""), L"");
}

TEST(StringConv, AnsiFormReplacesWhatTheCodePageLacks) {
  // Wine's default ANSI code page is 1252.
  EXPECT_EQ(Utf8ToAnsi("caf\xC3\xA9"), "caf\xE9");
  EXPECT_EQ(AnsiToUtf8("caf\xE9"), "caf\xC3\xA9");
  // A character absent from the code page becomes "?".
  EXPECT_EQ(Utf8ToAnsi("窗"), "?");
}

TEST(Prompt, ReplacementAnswersAndSeesTheText) {
  // The recorder supplies IDNO as the answer and keeps each prompt's text and flags.
  PromptRecorder rec(IDNO);
  EXPECT_EQ(ShowPrompt(nullptr, "Delete?", "Hint", MB_YESNO), IDNO);
  ASSERT_EQ(rec.Asked().size(), 1u);
  EXPECT_EQ(rec.Asked()[0].text, "Delete?");
  EXPECT_EQ(rec.Asked()[0].flags, static_cast<UINT>(MB_YESNO));
}
