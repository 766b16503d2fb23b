/*
 * Hands its painting to the page's OnPaint handler; it draws nothing itself.
 */
#include "POPaintBox.h"

TPOPaintBox::TPOPaintBox() {
  SetTransparent(true);
  SetSize(105, 105);
}

void TPOPaintBox::Paint(Gdiplus::Graphics& canvas) {
  if (OnPaint) OnPaint(*this, canvas);
}
