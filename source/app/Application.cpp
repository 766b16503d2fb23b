/*
 * TApplication owns a hidden application window of its own class, registered once. A single global
 * pointer, set by the constructor and cleared by the destructor, lets Application() and
 * HandleException reach the object. The window is created on first use of Handle(); WindowProc
 * finds the object through the window's extra bytes, filled at WM_NCCREATE and cleared at
 * WM_NCDESTROY. Initialize and SetMainForm show the window only when it is to carry the taskbar
 * button, that is, when FMainFormOnTaskbar is false. Run pumps messages until WM_QUIT, which
 * Terminate posts.
 */
#include "Application.h"

#include <commctrl.h>

#include <stdexcept>

#include "Prompt.h"
#include "StringConv.h"
#include "UiThread.h"

namespace {

constexpr wchar_t kClassName[] = L"KorvaneApplication";
TApplication* g_application = nullptr;

void RegisterApplicationClass(WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // An already registered class is kept, so creating the window again after it was destroyed does
  // not register twice.
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &wc)) return;
  wc.lpfnWndProc = proc;
  // The extra bytes hold the TApplication pointer, which WindowProc reads at offset 0.
  wc.cbWndExtra = sizeof(TApplication*);
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
  if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);
}

}  // namespace

TApplication::TApplication() {
  // A second object throws instead of replacing the global pointer.
  if (g_application) throw std::logic_error("only one application object may exist");
  g_application = this;
}

TApplication::~TApplication() {
  FDispatcher.reset();
  if (FHandle) DestroyWindow(FHandle);
  g_application = nullptr;
}

TApplication* Application() { return g_application; }

HWND TApplication::Handle() {
  if (FHandle) return FHandle;
  RegisterApplicationClass(&TApplication::WindowProc);
  // A captioned popup of no size: invisible even when shown, but it can own a
  // taskbar button and the windows that should not have one of their own.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  // FHandle is set inside this call, at WM_NCCREATE. It stays null if creation fails before that,
  // and WM_NCDESTROY clears it again if creation fails later.
  CreateWindowExW(0, kClassName, Widen(FTitle).c_str(),
                  WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
  return FHandle;  // set at WM_NCCREATE
}

void TApplication::Initialize() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  if (!FDispatcher) FDispatcher = std::make_unique<TUiDispatcher>();
  // Shown only when it is to own the taskbar button: a window shown and hidden
  // again at once costs a wait for its withdrawal on some X servers.
  if (HWND h = Handle(); h && !FMainForm && !FMainFormOnTaskbar) ShowWindow(h, SW_SHOWNA);
}

void TApplication::SetTitle(const std::string& title) {
  FTitle = title;
  if (FHandle) SetWindowTextW(FHandle, Widen(title).c_str());
}

void TApplication::SetMainForm(HWND mainForm) {
  FMainForm = mainForm;
  // With no window yet, one is created only when a main form is given; clearing the main form then
  // does nothing.
  HWND h = FHandle ? FHandle : (mainForm ? Handle() : nullptr);
  if (!h) return;
  // Main form set with FMainFormOnTaskbar false: the window is shown. With it true, or with no
  // main form: the window is hidden.
  const bool shown = !FMainFormOnTaskbar && mainForm;
  // IsWindowVisible returns a BOOL, so it is turned into bool. ShowWindow is called only when
  // visibility must change.
  if (shown != (IsWindowVisible(h) != FALSE)) ShowWindow(h, shown ? SW_SHOWNA : SW_HIDE);
}

bool TApplication::IsMinimized() const {
  return (FHandle && IsIconic(FHandle)) || (FMainForm && IsIconic(FMainForm));
}

void TApplication::Restore() {
  if (FHandle && IsIconic(FHandle)) ShowWindow(FHandle, SW_RESTORE);
  if (FMainForm) {
    if (IsIconic(FMainForm)) ShowWindow(FMainForm, SW_RESTORE);
    SetForegroundWindow(FMainForm);
  }
}

int TApplication::Run() {
  MSG msg{};
  int exitCode = 0;
  for (;;) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW returns 0 on WM_QUIT, whose wParam carries the exit code from PostQuitMessage.
    // On -1, the error case, the loop ends with 0.
    if (got == 0) {
      exitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (got == -1) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  FTerminated = true;
  return exitCode;
}

void TApplication::Terminate(int exitCode) {
  FTerminated = true;
  PostQuitMessage(exitCode);
}

LRESULT CALLBACK TApplication::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    // lpCreateParams is the `this` passed to CreateWindowExW by Handle().
    auto* self = static_cast<TApplication*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->FHandle = hwnd;
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
  }
  // Messages that come before WM_NCCREATE find 0 in the extra bytes and get default handling.
  auto* self = reinterpret_cast<TApplication*>(GetWindowLongPtrW(hwnd, 0));
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // The pointer is cleared so later messages cannot reach the object, and FHandle is cleared so
    // the destructor does not destroy the window twice.
    SetWindowLongPtrW(hwnd, 0, 0);
    self->FHandle = nullptr;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  try {
    return self->HandleMessage(msg, wp, lp);
  } catch (...) {
    HandleException(std::current_exception());
    return 0;
  }
}

LRESULT TApplication::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE:
      // Closing the taskbar button closes the program through its main window.
      if (FMainForm)
        PostMessageW(FMainForm, WM_CLOSE, 0, 0);
      else
        Terminate();
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command's wParam belong to the system, hence the 0xFFF0
      // mask. Minimize and restore of the taskbar button act on the main form.
      if (FMainForm && ((wp & 0xFFF0) == SC_MINIMIZE || (wp & 0xFFF0) == SC_RESTORE)) {
        ShowWindow(FMainForm, (wp & 0xFFF0) == SC_MINIMIZE ? SW_MINIMIZE : SW_RESTORE);
        return 0;
      }
      break;
  }
  return DefWindowProcW(FHandle, msg, wp, lp);
}

void HandleException(std::exception_ptr error) {
  std::string text = "An unexpected error occurred.";
  try {
    // A null error keeps the default text, and so does an exception not derived from
    // std::exception.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
  }
  TApplication* app = Application();
  // The prompt gets an owner only while the main form is a live window.
  HWND owner = app && IsWindow(app->MainForm()) ? app->MainForm() : nullptr;
  ShowPrompt(owner, text, app ? app->Title() : "Korvane", MB_OK | MB_ICONERROR);
}
