#pragma once
// The system's text for a Win32 error code, without the trailing line break.
#include <windows.h>

#include <string>

std::string SysErrorMessage(DWORD code);
