#pragma once
// The one pair of conversions between the program's UTF-8 strings and the
// UTF-16 strings of Win32 calls, plus the ANSI code page forms that some
// stored files use.
#include <string>
#include <string_view>

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// ANSI (the system's active code page) <-> UTF-8; characters the code page
// lacks become '?', as Windows does.
std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);
