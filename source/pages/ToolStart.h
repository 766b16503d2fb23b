#pragma once
// What a click on a tool starts, decided without starting it: the four
// special cases of Windows Vista and 7, the table otherwise, and the
// missing-file message when the program is not there. The system is asked
// through TToolEnvironment, so every road can be followed with any version
// data and any set of files. Portable.
#include <cstdint>
#include <functional>
#include <string>

#include "ToolTable.h"

enum class TToolStartKind : uint8_t {
  Nothing,      // the registry value could not be read: no message either
  MissingFile,  // the message names Path
  RunProcess,   // Path, no parameters, in Folder; waits until it ends
  ShellOpen,    // the shell's "OPEN" of Path with Parameters
  CommandLine,  // CommandLine, run as a command (the program Path, pinned)
};

// Show commands as Win32 numbers them.
inline constexpr int kShowNormal = 1;  // SW_SHOWNORMAL
inline constexpr int kShow = 5;        // SW_SHOW

struct TToolStart {
  TToolStartKind Kind = TToolStartKind::Nothing;
  std::string Path;
  std::string Parameters;
  std::string Folder;
  std::string CommandLine;
  bool Blocking = false;  // RunProcess: no window messages while waiting
  int ShowCommand = kShowNormal;
  bool operator==(const TToolStart&) const = default;
};

struct TToolEnvironment {
  // The path with its environment references expanded; empty when that is no drive path.
  std::function<std::string(const std::string& path)> ExpandPath;
  // A string value below HKEY_LOCAL_MACHINE ("key\value"); false when it cannot be read.
  std::function<bool(const std::string& path, std::string& value)> ReadMachineString;
  // The file exists, file-system redirection aside.
  std::function<bool(const std::string& path)> FileExists;
};

// Vista (NT 6.0) or 7 (NT 6.1): the versions with the four special cases.
bool ToolsUseVista7Cases(uint32_t platformId, uint32_t major, uint32_t minor);

TToolStart PlanToolStart(TToolType tool, bool vistaOr7, const TToolEnvironment& env);
