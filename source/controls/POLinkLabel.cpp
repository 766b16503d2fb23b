/*
 * Turns a label into a link by overriding the font it draws with and by treating Enter and Space
 * as a click. DrawFont swaps in the hover colour while the pointer is over the label. MouseEnter
 * and MouseLeave repaint so that the swap becomes visible.
 */
#include "POLinkLabel.h"

TPOLinkLabel::TPOLinkLabel() {
  TFont font = Font();
  font.Color = 0x1A5FB4;
  font.Underline = true;
  SetFont(font);
  SetCursor(IDC_HAND);
  SetTabStop(true);
}

void TPOLinkLabel::SetHoverColor(TColor color) {
  FHoverColor = color;
  Invalidate();
}

TFont TPOLinkLabel::DrawFont() const {
  TFont font = Font();
  // A disabled link keeps its normal colour under the pointer.
  if (MouseInClient() && Enabled()) font.Color = FHoverColor;
  return font;
}

void TPOLinkLabel::Paint(Gdiplus::Graphics& canvas) {
  TPOLabel::Paint(canvas);
  if (Focused()) DrawFocusFrame(canvas, ToRectF(ClientRect()));
}

void TPOLinkLabel::MouseEnter() {
  TPOLabel::MouseEnter();
  Invalidate();
}

void TPOLinkLabel::MouseLeave() {
  TPOLabel::MouseLeave();
  Invalidate();
}

void TPOLinkLabel::KeyDown(WORD& key, TShiftState shift) {
  TPOLabel::KeyDown(key, shift);
  if ((key == VK_RETURN || key == VK_SPACE) && Enabled()) {
    // Clearing the key marks it handled so the key is not also processed further.
    key = 0;
    Click();
  }
}

void TPOLinkLabel::Click() {
  // Clicks on a disabled link, including ones from the keyboard, go nowhere.
  if (Enabled()) TPOLabel::Click();
}
