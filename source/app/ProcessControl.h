#pragma once
// Starting, waiting for and ending other programs.
#include <windows.h>

#include <string>

enum class TRunWait {
  rwBlocking,         // the calling thread waits until the program ends
  rwProcessMessages,  // window messages are processed meanwhile
};

// Starts "program" followed by the parameters exactly as given (callers supply
// their own leading blank) in a new console, in the working folder (the
// application folder when empty), its window shown with showCommand. Returns
// the program's exit code, -1 when it could not be started, or STILL_ACTIVE
// when a processing-messages wait ended because the application terminates.
int RunProcess(const std::string& program, const std::string& parameters,
               const std::string& workingFolder, TRunWait wait, int showCommand);

// Enables SeDebugPrivilege in the process token; failures are ignored.
void EnableDebugPrivilege();

// Terminates, with exit code 0, every process whose executable file name
// equals exeName (ASCII case ignored); the own process, if among them, last.
// True when the last termination attempted succeeded; false when none matched.
bool KillProcessByName(const std::string& exeName);
