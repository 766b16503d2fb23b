/*
 * Sends every start request to a handler, when one is installed, and otherwise starts it for real
 * in one of three ways: RunProcess, ShellExecuteW or CreateProcessW on a raw command line. The
 * handler lives in a function-local static, so it exists on first use, and SetLaunchHandler swaps
 * it and returns the old one.
 */
#include "ProgramLaunch.h"

#include <shellapi.h>

#include <utility>
#include <vector>

#include "StringConv.h"
#include "UniqueHandle.h"

namespace {

LaunchHandler& Handler() {
  static LaunchHandler handler;
  return handler;
}

// A command line started as WinExec would, but in Unicode, and with the
// program file named so that no search path picks another one.
bool StartCommandLine(const LaunchRequest& request) {
  std::wstring command = Widen(request.CommandLine);
  // The command is copied into a writable, zero-terminated buffer because CreateProcessW may
  // modify its command-line argument.
  std::vector<wchar_t> buffer(command.begin(), command.end());
  buffer.push_back(L'\0');
  const std::wstring program = Widen(request.Program);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = static_cast<WORD>(request.ShowCommand);
  PROCESS_INFORMATION pi{};
  // With an empty Program the first token of the command line names the file to run; otherwise
  // Program is run and the command line is only passed on.
  if (!CreateProcessW(program.empty() ? nullptr : program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, nullptr, &si, &pi))
    return false;
  // Both handles are closed at once: the started program is not waited for.
  TUniqueHandle process(pi.hProcess);
  TUniqueHandle thread(pi.hThread);
  return true;
}

bool StartReal(const LaunchRequest& request) {
  switch (request.Kind) {
    case TLaunchKind::lkRunProcess:
      // Any exit code counts as started; only -1, meaning it could not be started, is a failure.
      return RunProcess(request.Program, request.Parameters, request.Folder, request.Wait, request.ShowCommand) != -1;
    case TLaunchKind::lkShellExecute: {
      const std::wstring verb = Widen(request.Verb);
      const std::wstring parameters = Widen(request.Parameters);
      const std::wstring folder = Widen(request.Folder);
      const auto result = reinterpret_cast<INT_PTR>(
          ShellExecuteW(nullptr, verb.empty() ? nullptr : verb.c_str(), Widen(request.Program).c_str(),
                        parameters.empty() ? nullptr : parameters.c_str(), folder.empty() ? nullptr : folder.c_str(),
                        request.ShowCommand));
      // ShellExecuteW reports success with a value greater than 32; 32 and below are error codes.
      return result > 32;
    }
    case TLaunchKind::lkCommandLine:
      return StartCommandLine(request);
  }
  return false;
}

}  // namespace

bool LaunchProgram(const LaunchRequest& request) {
  if (const LaunchHandler& handler = Handler()) return handler(request);
  return StartReal(request);
}

LaunchHandler SetLaunchHandler(LaunchHandler handler) { return std::exchange(Handler(), std::move(handler)); }
