/*
 * Adds an optional rounded frame and makes the window a control parent. The control-parent style
 * lets dialog keyboard navigation move into the controls inside.
 */
#include "POPanel.h"

#include "Drawing.h"

TPOPanel::TPOPanel() { SetColor(0xC0C8DB); }

void TPOPanel::CreateParams(TCreateParams& params) {
  TWindow::CreateParams(params);
  params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TPOPanel::SetBorderColor(TColor color) {
  FBorderColor = color;
  Invalidate();
}

void TPOPanel::SetCornerRadius(float radius) {
  FRadius = radius;
  Invalidate();
}

void TPOPanel::Paint(Gdiplus::Graphics& canvas) {
  // clNone means no frame; the fill comes from the window colour.
  if (FBorderColor != clNone)
    FrameRoundRect(canvas, ToRectF(ClientRect()), FRadius, FBorderColor);
}
