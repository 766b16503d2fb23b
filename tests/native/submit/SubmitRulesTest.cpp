// The submission page's input checks.
#include <gtest/gtest.h>

#include "SubmitRules.h"

// The cases pin the rule by example: one "@" with text before it, and a domain whose first "." has
// at least one character on each side. Non-ASCII text is accepted.
TEST(SubmitRules, EmailRule) {
  struct Case {
    const char* address;
    bool usable;
  } const cases[] = {
      {"a@b.c", true},          {"user.name@mail.example.org", true}, {"a@bb.", false},
      {"a@b@c.d", false},       {"@b.cd", false},                     {"ab.cd@", false},
      {"a@b.", false},          {"a@bc", false},                      {"a@bcd", false},
      {"a@.bc", false},         {"a@bc.", false},                     {"", false},
      {"a@b.c.", true},  // only the first "." of the domain is looked at
      {"имя@почта.рф", true},
  };
  // Streaming the address names the failing case in the test output.
  for (const Case& c : cases) EXPECT_EQ(IsVaildEmailAddr(c.address), c.usable) << c.address;
}

TEST(SubmitRules, EmptyBoxesComeBeforeTheEmailRule) {
  const TSubmitInput full{"x.dll", "Windows 7 Ultimate", "a@b.c", "gone"};
  EXPECT_EQ(CheckSubmitInput(full), TSubmitCheck::Ok);
  // Each box in turn is emptied while the other three stay filled.
  for (std::string TSubmitInput::*box :
       {&TSubmitInput::DllName, &TSubmitInput::OS, &TSubmitInput::Email, &TSubmitInput::Description}) {
    TSubmitInput input = full;
    input.*box = "";
    // Emptying another box also spoils the address, so an EmptyBox result shows that the empty
    // check wins over the email rule.
    input.Email = box == &TSubmitInput::Email ? "" : "not an address";
    EXPECT_EQ(CheckSubmitInput(input), TSubmitCheck::EmptyBox);
  }
  TSubmitInput blanks = full;
  blanks.Description = "   ";
  // A Description of spaces only counts as filled.
  EXPECT_EQ(CheckSubmitInput(blanks), TSubmitCheck::Ok) << "blanks are text";
  blanks.Email = "a@bc";
  EXPECT_EQ(CheckSubmitInput(blanks), TSubmitCheck::InvalidEmail);
}
