#include "NativeControl.h"

TNativeControl::TNativeControl(const wchar_t* className, DWORD styles) : FClassName(className), FStyles(styles) {
  SetTabStop(true);
}

void TNativeControl::CreateParams(TCreateParams& params) {
  TWindow::CreateParams(params);
  params.ClassName = FClassName;
  // System controls paint their whole area: nothing to clip.
  params.Style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  params.Style |= FStyles | ExtraStyles();
}
