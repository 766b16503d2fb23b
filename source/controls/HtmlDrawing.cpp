/*
 * Paints styled runs along lines of fixed height, moving x by each run's measured width and
 * starting a new line only at explicit line breaks.
 */
#include "HtmlDrawing.h"

#include "Drawing.h"

void DrawHtmlRuns(Gdiplus::Graphics& canvas, const std::vector<THtmlRun>& runs, const TFont& base,
                  const Gdiplus::RectF& box, float lineHeight) {
  const float right = box.X + box.Width;
  const float bottom = box.Y + box.Height;
  float x = box.X;
  float y = box.Y;
  for (const THtmlRun& run : runs) {
    // Stops once the next line would pass the bottom, allowing half a pixel for rounding.
    if (y + lineHeight > bottom + 0.5f) return;
    if (run.Kind == THtmlRunKind::LineBreak) {
      x = box.X;
      y += lineHeight;
      continue;
    }
    if (run.Kind != THtmlRunKind::Text || run.Text.empty() || x >= right) continue;
    TFont font = base;
    font.Bold = run.Style.Bold;
    font.Size = run.Style.Size;
    font.Color = run.Style.Color;
    const SIZE size = MeasureText(canvas, run.Text, font);
    TTextFormat format;
    format.Ellipsis = true;
    // Centres the text in its line: a line height of 18 and text 14 high put the text 2 pixels
    // down.
    const float top = y + (lineHeight - static_cast<float>(size.cy)) / 2;
    DrawText(canvas, run.Text, font, Gdiplus::RectF(x, top, right - x, static_cast<float>(size.cy)), format);
    x += static_cast<float>(size.cx);
  }
}
