/*
 * Runs a dialog modally with its own message loop. ShowDialogForm places the window, disables the
 * owner and pumps messages until FModalResult is set. CloseWindow and HandleMessage end the loop
 * by setting mrCancel.
 */
#include "BaseDialogFrm.h"

#include <algorithm>

#include "Application.h"

TFormBaseDialog::TFormBaseDialog() {
  SetCanResizeWindow(false);
  SetSize(420, 300);
}

int TFormBaseDialog::ShowDialogForm(HWND owner) {
  // A second call while the dialog is already running returns at once without showing anything.
  if (FModal) return mrNone;
  if (!owner && Application()) owner = Application()->MainForm();
  if (!Handle()) CreateHandleIn(owner);
  // Centred over the owner, or over the screen's work area.
  RECT area;
  if (owner && IsWindowVisible(owner))
    GetWindowRect(owner, &area);
  else
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // The max with 0 keeps a larger dialog at the area's edge: area width 300 and dialog 420 give
  // (300 - 420) / 2 = -60, so the offset becomes 0.
  SetBounds(area.left + std::max<int>((area.right - area.left - Width()) / 2, 0),
            area.top + std::max<int>((area.bottom - area.top - Height()) / 2, 0), Width(), Height());
  DialogShow();
  // Only an owner that was enabled is disabled, so restoring never enables an owner that was
  // disabled before.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  FModalResult = mrNone;
  FModal = true;
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  if (HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE)) ::SetFocus(first);
  MSG msg;
  // The loop also ends if the window is destroyed meanwhile.
  while (FModalResult == mrNone && Handle()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW consumed WM_QUIT, so it is posted again for the outer loop.
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends too
      FModalResult = mrCancel;
      break;
    }
    if (got == -1) {
      FModalResult = mrCancel;
      break;
    }
    // Gives Tab and Escape their dialog handling before normal dispatch.
    if (!IsDialogMessageW(Handle(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  FModal = false;
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  if (Handle()) ShowWindow(Handle(), SW_HIDE);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  // A loop that ended because the window vanished reports mrCancel.
  return FModalResult == mrNone ? mrCancel : FModalResult;
}

void TFormBaseDialog::CloseWindow() {
  // While modal, setting the result ends the loop, which hides the window; otherwise the window is
  // hidden directly.
  if (FModal)
    FModalResult = mrCancel;
  else if (Handle())
    ShowWindow(Handle(), SW_HIDE);
}

LRESULT TFormBaseDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CLOSE:
      CloseWindow();
      return 0;
    case WM_COMMAND:
      // Escape, through the dialog message handling.
      if (lp == 0 && LOWORD(wp) == IDCANCEL) {
        CloseWindow();
        return 0;
      }
      break;
  }
  return TPOSkinForm::HandleMessage(msg, wp, lp);
}
