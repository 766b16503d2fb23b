#pragma once
// Where the build put the programs the tests look at, in Windows form.
#include <string>

// A Unix path of the build machine as the program sees it under Wine, whose
// drive Z: is the Unix root: "/a/b" -> "Z:\a\b".
std::string WinePathOf(const std::string& unixPath);

// The built program, Korvane.exe.
std::string KorvaneExePath();

// A file beside the running test executable.
std::string BesideTestExe(const std::string& name);
