/*
 * Draws a caption with a text format (wrap, alignment, ellipsis) and can size itself to the text.
 * With AutoSize on, every change that affects the text's extent calls AdjustSize. AdjustSize asks
 * for the current size again so that CanResize can replace it with the measured one.
 */
#include "POLabel.h"

TPOLabel::TPOLabel() {
  SetTransparent(true);
  SetSize(40, 14);
}

void TPOLabel::SetAutoSize(bool value) {
  FAutoSize = value;
  AdjustSize();
}

void TPOLabel::SetWordWrap(bool value) {
  FFormat.WordWrap = value;
  AdjustSize();
  Invalidate();
}

void TPOLabel::SetAlignment(THorzAlign align) {
  FFormat.Horz = align;
  Invalidate();
}

void TPOLabel::SetLayout(TVertAlign layout) {
  FFormat.Vert = layout;
  Invalidate();
}

void TPOLabel::SetEllipsis(bool value) {
  FFormat.Ellipsis = value;
  Invalidate();
}

SIZE TPOLabel::TextExtent() const {
  // A wrap width of 0 measures the caption on one line.
  SIZE size = MeasureText(Caption(), DrawFont(), FFormat.WordWrap ? Width() : 0);
  // Room for the anti-aliased edge of the last glyph.
  if (!Caption().empty()) size.cx += 1;
  return size;
}

void TPOLabel::CanResize(int& width, int& height) {
  if (!FAutoSize) return;
  // A wrapped label keeps its width and takes the height of its lines.
  SIZE size = MeasureText(Caption(), DrawFont(), FFormat.WordWrap ? width : 0);
  if (!Caption().empty()) size.cx += 1;
  // Only unwrapped labels change width; both kinds take the measured height.
  if (!FFormat.WordWrap) width = size.cx;
  height = size.cy;
}

void TPOLabel::AdjustSize() {
  if (FAutoSize) SetSize(Width(), Height());
}

// Sizes the label to its text once it exists, after font and caption may already have been set.
void TPOLabel::CreateWnd() { AdjustSize(); }

void TPOLabel::CaptionChanged() {
  AdjustSize();
  Invalidate();
}

void TPOLabel::FontChanged() {
  AdjustSize();
  Invalidate();
}

void TPOLabel::Paint(Gdiplus::Graphics& canvas) {
  TFont font = DrawFont();
  if (!Enabled()) font.Color = 0x8C96A5;
  DrawText(canvas, Caption(), font, ToRectF(ClientRect()), FFormat);
}
