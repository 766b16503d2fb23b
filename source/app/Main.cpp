// Program entry: the process-wide objects, the single-instance check, the
// interface language, the main window and the message loop. Arguments are
// not read.
#include <windows.h>

#include <exception>

#include "AppInstance.h"
#include "Application.h"
#include "Config.h"
#include "GdiplusSession.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "Prompt.h"
#include "StringConv.h"

namespace {

// Until the main window of the program exists: a plain window that shows the
// program name and ends the program when it closes.
class TPlainMainWindow {
 public:
  TPlainMainWindow(TApplication& app, const std::string& title) : app_(app) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &TPlainMainWindow::WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"KorvanePlainMainWindow";
    RegisterClassW(&wc);
    CreateWindowExW(WS_EX_APPWINDOW, wc.lpszClassName, Widen(title).c_str(), WS_OVERLAPPEDWINDOW,
                    CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr, wc.hInstance, this);
    if (!hwnd_) throw std::runtime_error("The main window could not be created.");
    app_.SetMainForm(hwnd_);
  }
  ~TPlainMainWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
  }
  HWND Handle() const { return hwnd_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
      auto* self = static_cast<TPlainMainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
      self->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TPlainMainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        wchar_t title[256];
        GetWindowTextW(hwnd, title, 256);
        DrawTextW(dc, title, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;
      }
      case WM_DESTROY:
        self->app_.SetMainForm(nullptr);
        self->app_.Terminate();
        return 0;
      case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  TApplication& app_;
  HWND hwnd_ = nullptr;
};

// Steps 3 to 7 of the start: the windowing toolkit, the stored language, the
// main window owning the taskbar button, the message loop.
int RunProgram(TApplication& app, int show) {
  const std::string appName = AppCongfig().AppName().empty() ? "Korvane" : AppCongfig().AppName();
  app.SetTitle(appName);
  app.Initialize();
  MultiLanguage().SetLanguageItemIndex(IniOptions().LanguageItemIndex());
  app.SetMainFormOnTaskbar(true);
  TPlainMainWindow mainWindow(app, appName);
  ShowWindow(mainWindow.Handle(), show);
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
    if (!CheckSingleInstance(app)) exitCode = RunProgram(app, show);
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
