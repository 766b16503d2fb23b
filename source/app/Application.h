#pragma once
// The application object of the windowing toolkit: the hidden application
// window, which carries the taskbar button until the main window takes it
// over, the main window, and the message loop.
#include <windows.h>

#include "MessagePump.h"

#include <exception>
#include <memory>
#include <string>

class TUiDispatcher;

class TApplication {
 public:
  // No window yet: the application window is made on first use of Handle().
  // One application exists at a time; Application() finds it.
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The application window, created hidden on first call; null if it cannot be created.
  HWND Handle();

  // Prepares the toolkit: common controls, the user-interface dispatcher of
  // this thread (UiThread.h), and the application window's taskbar button.
  void Initialize();

  // Caption of the application window, the text of its taskbar button.
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& title);

  // When true, the main window carries its own taskbar button once it is set
  // and the application window hides; otherwise the application window keeps
  // the button for it (the main window is then owned by Handle()).
  bool MainFormOnTaskbar() const { return FMainFormOnTaskbar; }
  void SetMainFormOnTaskbar(bool value) { FMainFormOnTaskbar = value; }
  HWND MainForm() const { return FMainForm; }
  void SetMainForm(HWND mainForm);

  // The application is minimized: its window or the main window is iconic.
  bool IsMinimized() const;
  // Brings back whichever is iconic and puts the main window in front.
  void Restore();

  // Runs the message loop until WM_QUIT; returns its exit code.
  int Run();
  // Ends the message loop.
  void Terminate(int exitCode = 0);
  bool Terminated() const { return FTerminated; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  std::unique_ptr<TUiDispatcher> FDispatcher;
  HWND FHandle = nullptr;
  HWND FMainForm = nullptr;
  std::string FTitle = "Korvane";
  bool FMainFormOnTaskbar = false;
  bool FTerminated = false;
};

// The current application object, or null.
TApplication* Application();

// Shows an error that reached the user-interface thread's top level and lets
// the program go on.
void HandleException(std::exception_ptr error);
