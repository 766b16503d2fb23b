#pragma once
// The application folder: the folder of the running executable, ending in a
// backslash. Every file of the program is named relative to it.
#include <string>

std::string ApplicationFolder();

// The running executable's full name; empty when the system cannot say.
std::string ApplicationExeName();

// Tests point the program at a folder of their own.
void SetApplicationFolderForTesting(const std::string& folder);
