#pragma once
// A system control (edit, list box, drop-down list, date picker) as a window
// of this layer: made from its class name and styles, subclassed, its
// notifications coming back to its own object (ReflectedMessage).
#include "Window.h"

class TNativeControl : public TWindow {
 public:
  TNativeControl(const wchar_t* className, DWORD styles);

 protected:
  void CreateParams(TCreateParams& params) override;
  // Styles that depend on settings made after construction.
  virtual DWORD ExtraStyles() const { return 0; }

 private:
  const wchar_t* FClassName;
  DWORD FStyles;
};
