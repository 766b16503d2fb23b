#pragma once
// The running system behind the tool start decisions (ToolStart), and
// carrying a decision out: through LaunchProgram, or as the missing-file
// message through ShowHintBox.
#include <windows.h>

#include <string>

#include "ToolStart.h"

// Environment expansion, HKEY_LOCAL_MACHINE strings and redirection-aware
// file checks of this system.
TToolEnvironment SystemToolEnvironment();
// The running Windows is Vista or 7.
bool RunningVistaOr7();
// Starts what the decision names; a missing file shows msgFileLose with the
// path in place of its "%s". Returns when a waited-for program has ended.
void CarryOutToolStart(const TToolStart& start, HWND owner, const std::string& msgFileLose);
