#pragma once
// Filling the "%s" places of a text from the language files. Portable.
#include <initializer_list>
#include <string>
#include <string_view>

// Replaces each "%s" with the next argument and "%%" with "%". A "%s" without
// an argument left becomes empty; any other "%" sequence is kept as written,
// so a mistyped language text still shows instead of failing.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);
