#pragma once
// Portable text helpers. Names are compared "without regard to ASCII case"
// throughout the program: only A-Z/a-z fold, every other byte compares as is.
#include <string>
#include <string_view>
#include <vector>

char AsciiLower(char c);
char AsciiUpper(char c);
std::string LowerAscii(std::string_view s);
std::string UpperAscii(std::string_view s);

bool SameText(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, folding ASCII case.
int CompareText(std::string_view a, std::string_view b);
bool StartsWithText(std::string_view s, std::string_view prefix);
bool EndsWithText(std::string_view s, std::string_view suffix);
// Position of needle in s folding ASCII case, or npos.
size_t FindText(std::string_view s, std::string_view needle);

std::string Trim(std::string_view s);
// A whole decimal integer, blanks around and a leading "+" allowed; false for
// anything else or a value out of range.
bool TryParseInteger(std::string_view text, long long& value);
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);

// Ordering for std::map / std::set keyed by names compared without ASCII case.
struct TextLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareText(a, b) < 0; }
};
