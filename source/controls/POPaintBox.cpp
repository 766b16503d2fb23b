#include "POPaintBox.h"

TPOPaintBox::TPOPaintBox() { SetTransparent(true); }

void TPOPaintBox::Paint(Gdiplus::Graphics& canvas) {
  if (OnPaint) OnPaint(*this, canvas);
}
