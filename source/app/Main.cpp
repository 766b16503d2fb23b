// Program entry: the process-wide objects, the single-instance check, the
// interface language, the main window and the message loop. Arguments are
// not read.
#include <windows.h>

#include <exception>

#include "AppInstance.h"
#include "Application.h"
#include "Config.h"
#include "GdiplusSession.h"
#include "LoadEventSplash.h"
#include "POKorvaneMainFrm.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "Prompt.h"

namespace {

// Steps 3 to 7 of the start: the windowing toolkit, the stored language, the
// main window owning the taskbar button, the message loop.
int RunProgram(TApplication& app) {
  const std::string appName = AppCongfig().AppName().empty() ? "Korvane" : AppCongfig().AppName();
  app.SetTitle(appName);
  // Before Initialize: the application window is then never shown.
  app.SetMainFormOnTaskbar(true);
  app.Initialize();
  MultiLanguage().SetLanguageItemIndex(IniOptions().LanguageItemIndex());
  // Creating the window runs the start-up checks; it becomes the main form.
  TPOSearchDllMainFrm mainForm;
  mainForm.SetStartupChecks({&RunLoadEventSplash});
  mainForm.CreateHandle(nullptr);
  // Accepting a newer program during the checks ends this one unseen.
  if (!app.Terminated()) mainForm.Show();
  return app.Run();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  GdiplusSession gdiplus;  // the configuration's images load through it
  TApplication app;  // no window until the single-instance check has passed
  try {
    CreateProcessObjects();
  } catch (const std::exception& e) {
    ShowPrompt(nullptr, e.what(), "Korvane", MB_OK | MB_ICONERROR);
    return 1;
  }
  int exitCode = 0;
  try {
    if (!CheckSingleInstance(app)) exitCode = RunProgram(app);
  } catch (...) {
    HandleException(std::current_exception());
    exitCode = 1;
  }
  try {
    FreeProcessObjects();
  } catch (...) {
    HandleException(std::current_exception());
    if (exitCode == 0) exitCode = 1;
  }
  return exitCode;
}
