#pragma once
// The data of the program's value in the machine-wide Run key. Portable.
#include <string>
#include <string_view>

// Name of the value under HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run.
inline constexpr const char* kRunKeyValuePath =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\Korvane";

// The executable path in double quotes: Windows reads an unquoted path with
// blanks ("C:\Program Files\...") as the program "C:\Program" and its
// arguments, and would start that program if it existed.
std::string RunKeyData(std::string_view exePath);
