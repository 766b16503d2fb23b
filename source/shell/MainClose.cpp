// Showing and closing the main window: the close goes to the tray or ends
// the program, once the settings are saved and every page has stopped.
#include "POKorvaneMainFrm.h"

#include <windows.h>

#include "Application.h"
#include "BaseFrm.h"
#include "Config.h"
#include "POMenu.h"
#include "ProcessObjects.h"
#include "TrayIcon.h"

namespace {

constexpr int kCloseAnimationMs = 280;

// Wine animates no window, and hiding a shown window there waits for the
// window manager's word, up to 2 s where there is none (Xvfb).
bool RunsUnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

}  // namespace

void TPOSearchDllMainFrm::VisibleChanged() {
  TWindow::VisibleChanged();
  if (!Visible() || FShownOnce) return;
  FShownOnce = true;
  FormShow();
}

void TPOSearchDllMainFrm::FormShow() {
  SetForegroundWindow(Handle());
  try {
    FMainMenu->CurrentClick(mftHome);
  } catch (...) {
    // A page that fails to open is reported; the window stays.
    HandleException(std::current_exception());
  }
}

void TPOSearchDllMainFrm::Close() {
  if (!FormCloseQuery()) return;
  const bool shown = IsWindowVisible(Handle()) != FALSE;
  if (shown && RunsUnderWine()) {
    // Gone from the screen at once all the same: an empty shape, and the
    // window itself goes with the process.
    SetWindowRgn(Handle(), CreateRectRgn(0, 0, 0, 0), TRUE);
  } else {
    if (shown) AnimateWindow(Handle(), kCloseAnimationMs, AW_HIDE | AW_CENTER);
    SetVisible(false);
  }
  FormClose();
}

bool TPOSearchDllMainFrm::FormCloseQuery() {
  switch (Tag()) {
    case 0:
      if (!IniOptions().IsCloseToHide()) return true;
      OnShowMainForm(false);
      return false;
    case 1:
      return true;
    default:
      return false;
  }
}

void TPOSearchDllMainFrm::FormClose() {
  try {
    IniOptions().SaveSettings();
  } catch (...) {
    HandleException(std::current_exception());
  }
  // The process may end without running destructors: no icon is left behind.
  FTrayIcon->SetIconVisible(false);
  // A page busy in a nested loop (a scan, a transfer) is told to stop first;
  // the program ends once it has unwound and cleaned up after itself.
  try {
    TBaseFunctionList::FreePages(*pnlHost);
  } catch (...) {
  }
  if (FProgramEnd) TFormBase::WhenNoRetiredPages(FProgramEnd);
}
