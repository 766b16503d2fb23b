#pragma once
// A coloured area that holds other controls, optionally framed by a rounded
// border; Tab moves among the controls inside it.
#include "Window.h"

class TPOPanel : public TWindow {
 public:
  TPOPanel();

  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor color);
  float CornerRadius() const { return FRadius; }
  void SetCornerRadius(float radius);

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint(Gdiplus::Graphics& canvas) override;

 private:
  TColor FBorderColor = clNone;
  float FRadius = 0;
};
