/*
 * Binds ToolStart's abstract environment to the running system and turns a TToolStart decision
 * into either a LaunchProgram request or a message box.
 */
#include "ToolRun.h"

#include "CommFuncLibs.h"
#include "ProgramLaunch.h"
#include "ReDirFunc.h"
#include "RegistryValue.h"
#include "TextFormat.h"

// Each lambda forwards to a system call, so PlanToolStart sees the real machine here and fakes
// elsewhere.
TToolEnvironment SystemToolEnvironment() {
  TToolEnvironment env;
  env.ExpandPath = [](const std::string& path) { return ExpandEnvironmentPath(path); };
  env.ReadMachineString = [](const std::string& path, std::string& value) {
    return RegReadStringValue(HKEY_LOCAL_MACHINE, path, value);
  };
  env.FileExists = [](const std::string& path) { return RedirFileExists(path); };
  return env;
}

bool RunningVistaOr7() { return IsWindowsVersion(wvWinVista) || IsWindowsVersion(wvWin7); }

// Path and ShowCommand are copied before the switch, so every launching kind carries them; the
// kind-specific fields are added per case.
void CarryOutToolStart(const TToolStart& start, HWND owner, const std::string& msgFileLose) {
  LaunchRequest request;
  request.Program = start.Path;
  request.ShowCommand = start.ShowCommand;
  switch (start.Kind) {
    // An unreadable registry path gives Nothing: the function returns silently, with no message
    // and no launch.
    case TToolStartKind::Nothing:
      return;
    case TToolStartKind::MissingFile:
      ShowHintBox(owner, FormatText(msgFileLose, {start.Path}), MB_OK | MB_ICONINFORMATION);
      return;
    case TToolStartKind::RunProcess:
      request.Kind = TLaunchKind::lkRunProcess;
      request.Folder = start.Folder;
      // Blocking waits without handling window messages; otherwise messages keep flowing while the
      // program runs.
      request.Wait = start.Blocking ? TRunWait::rwBlocking : TRunWait::rwProcessMessages;
      break;
    case TToolStartKind::ShellOpen:
      request.Kind = TLaunchKind::lkShellExecute;
      request.Verb = "OPEN";
      request.Parameters = start.Parameters;
      break;
    case TToolStartKind::CommandLine:
      request.Kind = TLaunchKind::lkCommandLine;
      request.CommandLine = start.CommandLine;
      break;
  }
  LaunchProgram(request);
}
