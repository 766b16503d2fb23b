/*
 * Starts other programs and waits for them, enables the debug privilege in the own token, and ends
 * processes by executable name. RunProcess builds a quoted command line, starts the program in a
 * new console and then either blocks or pumps messages until it ends. KillProcessByName takes a
 * snapshot of the running processes and terminates the matches, leaving the own process until
 * after the others.
 */
#include "ProcessControl.h"

#include <tlhelp32.h>

#include <memory>
#include <vector>

#include "AppPaths.h"
#include "MessagePump.h"
#include "StringConv.h"
#include "TextUtils.h"
#include "UniqueHandle.h"

namespace {

using THandle = TUniqueHandle;

std::wstring WithoutTrailingBackslash(std::wstring folder) {
  // "C:\" keeps its backslash: "C:" alone would mean the drive's current folder.
  while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  return folder;
}

// Messages already queued are handled before each wait, and MWMO_INPUTAVAILABLE also wakes the
// wait for input that is already waiting. The loop ends when the process is signalled, the wait
// fails or the application terminates; in that last case the process may still be running.
void WaitWithMessages(HANDLE process) {
  while (!ApplicationTerminated()) {
    ProcessMessages();
    if (ApplicationTerminated()) break;
    const DWORD r =
        MsgWaitForMultipleObjectsEx(1, &process, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (r == WAIT_OBJECT_0 || r == WAIT_FAILED) break;
  }
}

std::vector<DWORD> ProcessIdsNamed(const std::string& exeName) {
  std::vector<DWORD> ids;
  THandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  // A failed snapshot yields an empty list, so KillProcessByName then returns false.
  if (snapshot.get() == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (SameText(Narrow(entry.szExeFile), exeName)) ids.push_back(entry.th32ProcessID);
  }
  return ids;
}

bool Terminate(DWORD processId) {
  THandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
  return process && TerminateProcess(process.get(), 0);
}

}  // namespace

int RunProcess(const std::string& program, const std::string& parameters,
               const std::string& workingFolder, TRunWait wait, int showCommand) {
  // Only the program is quoted, so a path with blanks stays one token; the parameters are appended
  // as given, with no separator.
  std::wstring commandLine = L"\"" + Widen(program) + L"\"" + Widen(parameters);
  const std::wstring folder =
      WithoutTrailingBackslash(Widen(workingFolder.empty() ? ApplicationFolder() : workingFolder));

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showCommand);
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, which is why commandLine is a non-const string
  // passed through data().
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &info))
    return -1;
  // Both handles are owned from here on, so they are closed on every return below.
  THandle process(info.hProcess);
  THandle thread(info.hThread);

  if (wait == TRunWait::rwProcessMessages)
    WaitWithMessages(process.get());
  else
    WaitForSingleObject(process.get(), INFINITE);

  DWORD exitCode = 0;
  // After a messages wait cut short by termination, the process may still be running, and
  // GetExitCodeProcess then reports STILL_ACTIVE as the exit code.
  if (!GetExitCodeProcess(process.get(), &exitCode)) return -1;
  return static_cast<int>(exitCode);
}

void EnableDebugPrivilege() {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) return;
  THandle token(raw);
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // The token handle is already owned here, so it is closed on this early return as well.
  if (!LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &privileges.Privileges[0].Luid)) return;
  AdjustTokenPrivileges(token.get(), FALSE, &privileges, sizeof(privileges), nullptr, nullptr);
}

bool KillProcessByName(const std::string& exeName) {
  const DWORD self = GetCurrentProcessId();
  bool includesSelf = false;
  bool lastResult = false;
  // Only the result of the last other process is kept; for example, with three matches where the
  // first fails and the last succeeds, the result is true.
  for (DWORD id : ProcessIdsNamed(exeName)) {
    // Ending ourselves first would leave the others running.
    if (id == self)
      includesSelf = true;
    else
      lastResult = Terminate(id);
  }
  // The other processes have been handled before this call, because ending the own process returns
  // nothing to this code.
  if (includesSelf) TerminateProcess(GetCurrentProcess(), 0);
  return lastResult;
}
