#pragma once
// Questions about the machine and small platform chores.
#include <windows.h>

#include <string>

#include "EditionName.h"

// The live version record that GetWindowsEditionName reads.
TEditionInputs QueryEditionInputs();
// The running Windows edition; names the reference library. Empty outside the table.
std::string GetWindowsEditionName();

// True for a 32-bit process under WOW64 on an x64 or Itanium system. Asked anew on each call.
bool IsWow64Redirected();

// GetWindowsDirectoryW without a trailing backslash.
std::string GetWindowsFolder();
