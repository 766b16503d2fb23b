/*
 * Plans what a tool click starts, using only the TToolEnvironment callbacks, so the result depends
 * on the version flag and on what those callbacks report. Small helpers split paths at the last
 * backslash, and builders fill a TToolStart for each kind.
 */
#include "ToolStart.h"

#include <string_view>

#include "TextUtils.h"
#include "VersionCode.h"

namespace {

// Only a backslash separates folders; "C:\Windows\regedit.exe" gives "regedit.exe", and a path
// without one is returned whole.
std::string_view FileNameOf(std::string_view path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// For the same path this gives "C:\Windows", used as the working folder of RunProcess; with no
// backslash it is empty.
std::string_view FolderOf(std::string_view path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// Taken from the file name, so a dot inside a folder name does not count; "a.b\file" has no
// extension.
std::string_view ExtensionOf(std::string_view path) {
  const std::string_view name = FileNameOf(path);
  const size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

TToolStart Start(TToolStartKind kind, const std::string& path) {
  TToolStart start;
  start.Kind = kind;
  start.Path = path;
  return start;
}

TToolStart RunProcess(const std::string& path, bool blocking, int show) {
  TToolStart start = Start(TToolStartKind::RunProcess, path);
  start.Folder = std::string(FolderOf(path));
  start.Blocking = blocking;
  start.ShowCommand = show;
  return start;
}

TToolStart ShellOpen(const std::string& path, const std::string& parameters) {
  TToolStart start = Start(TToolStartKind::ShellOpen, path);
  start.Parameters = parameters;
  return start;
}

TToolStart CommandLine(const std::string& program, const std::string& commandLine) {
  TToolStart start = Start(TToolStartKind::CommandLine, program);
  start.CommandLine = commandLine;
  return start;
}

// A Vista or 7 case: a fixed program of the system folder.
TToolStart SystemProgram(const TToolEnvironment& env, const char* file, bool blockingRun, const char* parameters) {
  const std::string path = env.ExpandPath(std::string("%SystemRoot%\\System32\\") + file);
  if (!env.FileExists(path)) return Start(TToolStartKind::MissingFile, path);
  if (blockingRun) return RunProcess(path, true, kShowNormal);
  return ShellOpen(path, parameters);
}

}  // namespace

bool ToolsUseVista7Cases(uint32_t platformId, uint32_t major, uint32_t minor) {
  return VersionCodeMatches(wvWinVista, platformId, major, minor) ||
         VersionCodeMatches(wvWin7, platformId, major, minor);
}

TToolStart PlanToolStart(TToolType tool, bool vistaOr7, const TToolEnvironment& env) {
  // Only four tools have Vista and 7 cases; any other tool falls through to the table, as on other
  // versions.
  if (vistaOr7) {
    switch (tool) {
      case ttSysBackup:
      case ttSysRestore:
        return SystemProgram(env, "sdclt.exe", true, "");
      case ttWinUpdate:
        return SystemProgram(env, "control.exe", false, "/name Microsoft.WindowsUpdate");
      case ttDiskDfrg:
        return SystemProgram(env, "dfrgui.exe", false, "");
      case ttSysConfig:
        return SystemProgram(env, "msconfig.exe", false, "");
      default:
        break;
    }
  }
  const TToolInfoRec* info = FindToolInfo(tool);
  // A tool absent from the table, and a registry value that cannot be read, both give the default
  // Nothing start.
  if (!info) return {};
  std::string path;
  if (info->FileType == ToolFrm::ftDisk)
    path = env.ExpandPath(info->FileName);
  else if (!env.ReadMachineString(info->FileName, path))
    return {};
  if (!env.FileExists(path)) return Start(TToolStartKind::MissingFile, path);

  const std::string_view extension = ExtensionOf(path);
  // The extension is compared with SameText, whatever its case. For inetcpl.cpl the line becomes
  // rundll32.exe shell32.dll,Control_RunDLL "inetcpl.cpl", with the program pinned to the system
  // folder.
  if (SameText(extension, ".cpl")) {
    // The command names rundll32 alone; the program run is the system's own.
    return CommandLine(env.ExpandPath("%SystemRoot%\\system32\\rundll32.exe"),
                       "rundll32.exe shell32.dll,Control_RunDLL \"" + std::string(FileNameOf(path)) + "\"");
  }
  if (SameText(extension, ".msc")) {
    // The space inside the expanded text separates the program from the quoted path that follows
    // it.
    const std::string mmc = env.ExpandPath("%SystemRoot%\\system32\\mmc.exe ");
    return CommandLine(env.ExpandPath("%SystemRoot%\\system32\\mmc.exe"), mmc + "\"" + path + "\"");
  }
  // Any other file runs directly, without blocking, with the SW_SHOW command.
  return RunProcess(path, false, kShow);
}
