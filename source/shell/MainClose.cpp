// Showing and closing the main window: the close goes to the tray or ends
// the program, once the settings are saved and every page has stopped.
#include "POKorvaneMainFrm.h"

#include "Application.h"
#include "BaseFrm.h"
#include "Config.h"
#include "POMenu.h"
#include "ProcessObjects.h"
#include "TrayIcon.h"

namespace {

constexpr int kCloseAnimationMs = 280;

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
  if (IsWindowVisible(Handle())) AnimateWindow(Handle(), kCloseAnimationMs, AW_HIDE | AW_CENTER);
  SetVisible(false);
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
