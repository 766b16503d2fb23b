#pragma once
// The base of the program's dialogs: a skinned window shown modally over the
// main window. The dialog ends when ModalResult is set (buttons set it), or
// with mrCancel on the close button and Escape.
#include "POSkinFrm.h"

enum TModalResult { mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL };

class TFormBaseDialog : public TPOSkinForm {
 public:
  TFormBaseDialog();

  // Shows the dialog centred over its owner (the application's main window
  // when none is given), disables the owner and handles messages until the
  // dialog ends; returns how it ended. The window stays, hidden.
  int ShowDialogForm(HWND owner = nullptr);
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int result) { FModalResult = result; }
  bool Modal() const { return FModal; }

 protected:
  void CloseWindow() override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  // Called when the dialog has been placed and is about to show.
  virtual void DialogShow() {}

 private:
  int FModalResult = mrNone;
  bool FModal = false;
};
