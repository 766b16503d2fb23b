/*
 * Draws a painted check box whose state lives in FChecked. Click, and Space through KeyDown,
 * toggle it through SetChecked, which calls the base Click and so fires OnClick on each real
 * change. With AutoSize, CanResize computes the size from the caption and font, and AdjustSize,
 * called on creation, caption and font changes, sends the current size through that hook.
 */
#include "POCheckBox.h"

#include <algorithm>

#include "CheckGlyph.h"

TPOCheckBox::TPOCheckBox() {
  SetTransparent(true);
  SetTabStop(true);
  SetSize(120, 17);
}

void TPOCheckBox::SetChecked(bool value) {
  // Setting the value it already has fires nothing.
  if (FChecked == value) return;
  FChecked = value;
  Invalidate();
  TWindow::Click();
}

void TPOCheckBox::SetSlotColor(TColorSlot slot, TColor color) {
  FColors[slot] = color;
  Invalidate();
}

void TPOCheckBox::SetAutoSize(bool value) {
  FAutoSize = value;
  AdjustSize();
}

void TPOCheckBox::CanResize(int& width, int& height) {
  if (!FAutoSize) return;
  const SIZE text = MeasureText(Caption(), Font());
  // For example, a caption 50 pixels wide and 15 high gives width 13 + 6 + 50 + 2 = 71 and height
  // max(17, 17) = 17; with no caption the width is just the box.
  width = kBoxSize + (Caption().empty() ? 0 : kCaptionGap + static_cast<int>(text.cx) + 2);
  height = std::max<int>(kBoxSize + 4, text.cy + 2);
}

void TPOCheckBox::AdjustSize() {
  // Passing the current size makes CanResize replace it with the caption-based size.
  if (FAutoSize) SetSize(Width(), Height());
}

void TPOCheckBox::CreateWnd() { AdjustSize(); }

void TPOCheckBox::CaptionChanged() {
  AdjustSize();
  Invalidate();
}

void TPOCheckBox::FontChanged() {
  AdjustSize();
  Invalidate();
}

void TPOCheckBox::Click() {
  if (!Enabled()) return;
  SetChecked(!FChecked);  // fires OnClick
}

void TPOCheckBox::KeyDown(WORD& key, TShiftState shift) {
  TWindow::KeyDown(key, shift);
  if (key == VK_SPACE && Enabled()) {
    key = 0;
    Click();
  }
}

void TPOCheckBox::MouseEnter() {
  TWindow::MouseEnter();
  Invalidate();
}

void TPOCheckBox::MouseLeave() {
  TWindow::MouseLeave();
  Invalidate();
}

void TPOCheckBox::Paint(Gdiplus::Graphics& canvas) {
  const int h = ClientHeight();
  const bool enabled = Enabled();
  const TCheckGlyphColors colors{FColors[csBox], FColors[csBoxHot], FColors[csBorder], FColors[csCheck]};
  // Integer division centres the box vertically: a height of 17 puts its top at 2.
  DrawCheckGlyph(canvas, 0, static_cast<float>((h - kBoxSize) / 2),
                 FChecked ? TCheckGlyphState::Checked : TCheckGlyphState::Unchecked, colors,
                 MouseInClient() && enabled, enabled);
  if (!Caption().empty()) {
    TFont font = Font();
    if (!enabled) font.Color = 0x8C96A5;
    const int left = kBoxSize + kCaptionGap;
    TTextFormat format;
    format.Vert = TVertAlign::Center;
    format.Ellipsis = true;
    DrawText(canvas, Caption(), font, ToRectF(left, 0, ClientWidth() - left, h), format);
    // The focus frame wraps only the caption, so a box with no caption shows no focus frame.
    if (Focused()) DrawFocusFrame(canvas, ToRectF(left - 2, 0, ClientWidth() - left + 2, h));
  }
}
