#pragma once
// A copy of the built Korvane.exe started in a folder of the test's own.
#include <windows.h>

#include <string>
#include <vector>

// The build's program folder (Unix path mapped to Wine's Z: drive), with a trailing backslash.
std::string BuiltProgramFolder();

class ProgramProcess {
 public:
  // Copies Korvane.exe into folder (once) and starts it with the arguments.
  ProgramProcess(const std::string& folder, const std::string& arguments = "");
  // Ends the process if it still runs.
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return info_.hProcess != nullptr; }
  DWORD Id() const { return info_.dwProcessId; }
  bool Running() const;
  // Waits for the end; false when it still runs after timeoutMs.
  bool WaitForExit(DWORD timeoutMs) const;
  DWORD ExitCode() const;
  void Terminate();

  // The process's top-level windows (hidden ones too).
  std::vector<HWND> Windows() const;
  // The first top-level window of that class, waiting up to timeoutMs for it.
  HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs) const;

 private:
  PROCESS_INFORMATION info_{};
};

std::wstring ClassOf(HWND window);
std::string TextOf(HWND window);

// The program's main window: its visible window of the painted class, which
// it shares with its hidden helper windows and its splash.
HWND WaitForMainWindow(const ProgramProcess& program, DWORD timeoutMs);
// Texts of a window's child controls, asked through WM_GETTEXT.
std::vector<std::string> ChildTexts(HWND window);
