// korvane-home-host: the home page alone in a plain window, with the
// program's process objects read from the folder of this executable. It
// runs the main job end to end where the main window is not available.
#include <windows.h>

#include <exception>

#include "AppInstance.h"
#include "Application.h"
#include "BaseFrm.h"
#include "Config.h"
#include "GdiplusSession.h"
#include "HomeFrm.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "Prompt.h"

namespace {

class THostWindow : public TWindow {
 public:
  THostWindow() {
    SetBounds(80, 60, 780, 620);
    SetCaption("Korvane - home page");
  }

 protected:
  void CreateParams(TCreateParams& params) override {
    TWindow::CreateParams(params);
    params.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    params.ExStyle = WS_EX_APPWINDOW;
  }
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return TWindow::HandleMessage(msg, wp, lp);
  }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  GdiplusSession gdiplus;
  TApplication app;
  try {
    CreateProcessObjects();
  } catch (const std::exception& e) {
    ShowPrompt(nullptr, e.what(), "Korvane", MB_OK | MB_ICONERROR);
    return 1;
  }
  int exitCode = 0;
  try {
    app.Initialize();
    MultiLanguage().SetLanguageItemIndex(IniOptions().LanguageItemIndex());
    THostWindow host;
    host.CreateHandle(nullptr);
    app.SetMainForm(host.Handle());
    TFormBase::Excute(host, FormClass<TFormHome>());
    host.Show();
    exitCode = app.Run();
    TBaseFunctionList::FreePages(host);
  } catch (...) {
    HandleException(std::current_exception());
    exitCode = 1;
  }
  try {
    FreeProcessObjects();
  } catch (...) {
    HandleException(std::current_exception());
  }
  return exitCode;
}
