#include "POCheckBox.h"

#include <algorithm>

TPOCheckBox::TPOCheckBox() {
  SetTransparent(true);
  SetTabStop(true);
  SetSize(120, 17);
}

void TPOCheckBox::SetChecked(bool value) {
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

void TPOCheckBox::AdjustSize() {
  if (!FAutoSize) return;
  const SIZE text = MeasureText(Caption(), Font());
  const int width = kBoxSize + (Caption().empty() ? 0 : kCaptionGap + static_cast<int>(text.cx) + 2);
  SetSize(width, std::max<int>(kBoxSize + 4, text.cy + 2));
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
  const float top = static_cast<float>((h - kBoxSize) / 2);
  const Gdiplus::RectF box(0.5f, top + 0.5f, kBoxSize - 1.0f, kBoxSize - 1.0f);
  const bool enabled = Enabled();
  const bool hot = MouseInClient() && enabled;
  TColor fill = hot ? FColors[csBoxHot] : FColors[csBox];
  TColor border = hot ? BlendColor(FColors[csBorder], FColors[csCheck], 0.6f) : FColors[csBorder];
  TColor check = FColors[csCheck];
  if (!enabled) {
    fill = BlendColor(fill, 0xE1E6EE, 0.6f);
    border = BlendColor(border, 0xFFFFFF, 0.4f);
    check = 0x8C96A5;
  }
  FillRoundRect(canvas, box, 2.5f, fill);
  Gdiplus::GraphicsPath frame;
  AddRoundRect(frame, box, 2.5f);
  Gdiplus::Pen framePen(GdipColor(border), 1.0f);
  canvas.DrawPath(&framePen, &frame);
  if (FChecked) {
    Gdiplus::Pen pen(GdipColor(check), 2.0f);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    const Gdiplus::PointF mark[] = {{3.2f, top + 6.8f}, {5.6f, top + 9.4f}, {9.9f, top + 3.6f}};
    canvas.DrawLines(&pen, mark, 3);
  }
  if (!Caption().empty()) {
    TFont font = Font();
    if (!enabled) font.Color = 0x8C96A5;
    const int left = kBoxSize + kCaptionGap;
    TTextFormat format;
    format.Vert = TVertAlign::Center;
    format.Ellipsis = true;
    DrawText(canvas, Caption(), font, ToRectF(left, 0, ClientWidth() - left, h), format);
    if (Focused()) DrawFocusFrame(canvas, ToRectF(left - 2, 0, ClientWidth() - left + 2, h));
  }
}
