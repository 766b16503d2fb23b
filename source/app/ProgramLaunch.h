#pragma once
// Every program, document or address the program starts for the user goes
// through LaunchProgram, so tests (and headless runs) can record what would
// be started instead of starting it, as prompts go through ShowPrompt.
#include <windows.h>

#include <functional>
#include <string>

#include "ProcessControl.h"

enum class TLaunchKind {
  lkRunProcess,    // Program with Parameters in Folder, waited for as Wait says (RunProcess)
  lkShellExecute,  // the shell's Verb on Program with Parameters, returns at once
  lkCommandLine,   // CommandLine as a command; Program, when set, is the file actually run
};

struct LaunchRequest {
  TLaunchKind Kind = TLaunchKind::lkShellExecute;
  std::string Program;      // UTF-8
  std::string Parameters;
  std::string CommandLine;
  std::string Folder;
  std::string Verb;
  TRunWait Wait = TRunWait::rwProcessMessages;
  int ShowCommand = SW_SHOWNORMAL;
};

using LaunchHandler = std::function<bool(const LaunchRequest&)>;

// Starts what the request names (unless a handler is installed); true when it
// started (for lkRunProcess: and was waited for).
bool LaunchProgram(const LaunchRequest& request);

// Installs a replacement; an empty handler restores the real starts. Returns
// the previous handler.
LaunchHandler SetLaunchHandler(LaunchHandler handler);
