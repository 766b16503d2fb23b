/*
 * Starts a copy of the built program in a given folder and watches it. The constructor copies the
 * executable there when it is absent and starts it with that folder as working directory. The
 * methods wait for the process, end it, or list its top-level windows by enumerating all windows
 * and keeping those whose process id matches. Free helpers read a window's class and text and wait
 * for the main window.
 */
#include "ProgramProcess.h"

#include "StringConv.h"

std::string BuiltProgramFolder() {
  std::string path = "Z:" + std::string(KORVANE_BIN_DIR) + "/";
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

ProgramProcess::ProgramProcess(const std::string& folder, const std::string& arguments) {
  const std::wstring exe = Widen(folder + "Korvane.exe");
  // With TRUE, CopyFileW fails when the target exists; on a failed copy the constructor returns
  // with info_ still zeroed, so Started() is false.
  if (GetFileAttributesW(exe.c_str()) == INVALID_FILE_ATTRIBUTES &&
      !CopyFileW(Widen(BuiltProgramFolder() + "Korvane.exe").c_str(), exe.c_str(), TRUE))
    return;
  // The executable path is quoted so that a folder containing spaces stays one argument.
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!arguments.empty()) commandLine += L" " + Widen(arguments);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  // A failed start resets info_, so the null process handle tells the destructor and WaitForExit
  // that nothing runs.
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      Widen(folder).c_str(), &si, &info_))
    info_ = PROCESS_INFORMATION{};
}

ProgramProcess::~ProgramProcess() {
  // A process that never started has no handles to close.
  if (!info_.hProcess) return;
  if (Running()) Terminate();
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

bool ProgramProcess::Running() const { return !WaitForExit(0); }

bool ProgramProcess::WaitForExit(DWORD timeoutMs) const {
  return info_.hProcess && WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD ProgramProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

void ProgramProcess::Terminate() {
  // 99 is the exit code of a forced end; the wait of up to 10 s lets the process finish before its
  // handles are closed.
  TerminateProcess(info_.hProcess, 99);
  WaitForSingleObject(info_.hProcess, 10000);
}

namespace {

struct WindowSearch {
  DWORD Pid;
  std::vector<HWND> Found;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<WindowSearch*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == search->Pid) search->Found.push_back(hwnd);
  return TRUE;
}

}  // namespace

std::vector<HWND> ProgramProcess::Windows() const {
  WindowSearch search{info_.dwProcessId, {}};
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

HWND ProgramProcess::WaitForWindow(const wchar_t* className, DWORD timeoutMs) const {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  // Searches at least once even with a zero timeout, and stops early once the process has exited.
  do {
    for (HWND hwnd : Windows())
      if (ClassOf(hwnd) == className) return hwnd;
    Sleep(20);
  } while (GetTickCount64() < end && Running());
  return nullptr;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return name;
}

std::string TextOf(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR ignored = 0;
  // SMTO_ABORTIFHUNG and the 2 s limit keep a hung owner thread from blocking the test; the text
  // then stays empty.
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &ignored);
  return Narrow(text);
}

std::vector<std::string> ChildTexts(HWND window) {
  std::vector<std::string> texts;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    texts.push_back(TextOf(child));
  return texts;
}

HWND WaitForMainWindow(const ProgramProcess& program, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  do {
    // Hidden helper windows of the same class fail the visibility test.
    for (HWND hwnd : program.Windows())
      if (ClassOf(hwnd) == L"KorvaneWindow" && IsWindowVisible(hwnd) &&
          !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))  // the start-up splash is one
        return hwnd;
    Sleep(20);
  } while (GetTickCount64() < end && program.Running());
  return nullptr;
}
