/*
 * Paints one owner-drawn list item into a memory canvas through GDI+ and copies it onto the item's
 * rectangle in one step.
 */
#include "OwnerDrawItem.h"

#include "GdiObjects.h"

void PaintOwnerDrawItem(const DRAWITEMSTRUCT& item,
                        const std::function<void(Gdiplus::Graphics& canvas, int width, int height)>& paint) {
  const RECT& rc = item.rcItem;
  const int w = rc.right - rc.left;
  const int h = rc.bottom - rc.top;
  // An empty rectangle draws nothing.
  if (w <= 0 || h <= 0) return;
  TMemoryCanvas buffer(item.hDC, w, h);
  {
    // The canvas is closed in this block, before the copy, so all drawing is done when BitBlt
    // reads the buffer.
    Gdiplus::Graphics canvas(buffer.Dc());
    PrepareCanvas(canvas);
    paint(canvas, w, h);
  }
  BitBlt(item.hDC, rc.left, rc.top, w, h, buffer.Dc(), 0, 0, SRCCOPY);
}
