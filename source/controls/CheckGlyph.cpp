/*
 * Draws the check box glyph: a rounded 13-pixel box whose fill and border follow the hot and
 * enabled flags, then a tick for Checked or a small square for Mixed. Disabled fades the fill and
 * border and greys the mark.
 */
#include "CheckGlyph.h"

#include "Drawing.h"

void DrawCheckGlyph(Gdiplus::Graphics& canvas, float x, float y, TCheckGlyphState state,
                    const TCheckGlyphColors& colors, bool hot, bool enabled) {
  constexpr float kSize = 13.0f;
  TColor fill = hot ? colors.BoxHot : colors.Box;
  // Hot pulls the border 60% of the way toward the check colour.
  TColor border = hot ? BlendColor(colors.Border, colors.Check, 0.6f) : colors.Border;
  TColor check = colors.Check;
  if (!enabled) {
    fill = BlendColor(fill, 0xE1E6EE, 0.6f);
    border = BlendColor(border, 0xFFFFFF, 0.4f);
    check = 0x8C96A5;
  }
  const Gdiplus::RectF box(x, y, kSize, kSize);
  FillRoundRect(canvas, box, 2.5f, fill);
  FrameRoundRect(canvas, box, 2.5f, border);
  if (state == TCheckGlyphState::Checked) {
    Gdiplus::Pen pen(GdipColor(check), 2.0f);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    const Gdiplus::PointF mark[] = {{x + 3.2f, y + 6.8f}, {x + 5.6f, y + 9.4f}, {x + 9.9f, y + 3.6f}};
    canvas.DrawLines(&pen, mark, 3);
  } else if (state == TCheckGlyphState::Mixed) {
    // A 6 x 6 square from 3.5 to 9.5, centred on the box's middle at 6.5.
    FillRoundRect(canvas, Gdiplus::RectF(x + 3.5f, y + 3.5f, 6.0f, 6.0f), 1.0f, check);
  }
}
