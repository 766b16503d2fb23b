#pragma once
// The single-instance guard. A running copy holds two mutexes named after
// the program, one in the session's namespace and one machine-wide, so a
// second start finds it also from another logon session. The guard also
// answers a registered window message on the application window.
#include <windows.h>

#include <cstdint>
#include <string>

#include "UniqueHandle.h"

class TApplication;

// The codes of the instance message, the same in every copy of the program.
constexpr uint32_t kAppWindowTag = 0x4B56524Eu;          // user data of the application window
constexpr uint32_t kInstanceQueryCode = 0x4B560001u;     // "is this a running copy?"
constexpr uint32_t kInstanceReplyCode = 0x4B56A11Eu;     // "yes"
constexpr uint32_t kInstanceActivateCode = 0x4B560002u;  // "show your main window"

// The program's name from its string table, in lower case.
std::string InstanceName();

// A mutex of that name exists, in the session's or the machine-wide namespace.
bool IsInstanceRunning(const std::string& AName);

class TAppInstance {
 public:
  // Registers the message AName, hooks applicationWindow (throws
  // std::runtime_error "窗口过程赋值出错" when that fails) and creates the
  // mutexes AName and "Global\" + AName, open to everyone. A mutex that cannot
  // be created stays null.
  TAppInstance(const std::string& AName, HWND applicationWindow);
  // Releases and closes the mutexes and unhooks the window.
  ~TAppInstance();
  TAppInstance(const TAppInstance&) = delete;
  TAppInstance& operator=(const TAppInstance&) = delete;

  const std::string& Name() const { return FName; }
  UINT UniqueMessage() const { return FUniqueMessage; }
  HANDLE Mutex() const { return FMutex.get(); }
  HANDLE GlobalMutex() const { return FGlobaMutex.get(); }

  // Shows the main window when hidden and restores a minimized application.
  void ActivateMainForm();

 private:
  static LRESULT CALLBACK HookProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  std::string FName;
  UINT FUniqueMessage = 0;
  TUniqueHandle FMutex;
  TUniqueHandle FGlobaMutex;
  HWND FAppWindow = nullptr;
  WNDPROC FOldWinProc = nullptr;
};

// True when another copy runs. Otherwise creates the application's window and
// the process-wide TAppInstance on it, and returns false.
bool CheckSingleInstance(TApplication& app);
