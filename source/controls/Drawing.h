#pragma once
// Drawing routines that pages and controls share: text in a TFont, pictures,
// rounded rectangles and gradients on a GDI+ canvas.
#include <windows.h>
#include <gdiplus.h>

#include <string>

#include "ControlTypes.h"
#include "Font.h"

enum class THorzAlign { Left, Center, Right };
enum class TVertAlign { Top, Center, Bottom };

struct TTextFormat {
  THorzAlign Horz = THorzAlign::Left;
  TVertAlign Vert = TVertAlign::Top;
  bool WordWrap = false;
  bool Ellipsis = false;  // cut with "..." when the text does not fit
};

Gdiplus::RectF ToRectF(const RECT& rc);
Gdiplus::RectF ToRectF(int left, int top, int width, int height);

// Draws UTF-8 text in `font` (its colour) inside `box`.
void DrawText(Gdiplus::Graphics& canvas, const std::string& text, const TFont& font,
              const Gdiplus::RectF& box, const TTextFormat& format = {});
// The same with a font made beforehand (lists drawing many cells).
void DrawText(Gdiplus::Graphics& canvas, const std::string& text, const Gdiplus::Font& font, TColor color,
              const Gdiplus::RectF& box, const TTextFormat& format = {});
// Draws text with its top-left corner at (x, y), on one line.
void DrawTextAt(Gdiplus::Graphics& canvas, const std::string& text, const TFont& font, float x, float y);

// Size the text takes on one line (or wrapped at maxWidth when above 0), in pixels, rounded up.
SIZE MeasureText(Gdiplus::Graphics& canvas, const std::string& text, const TFont& font, int maxWidth = 0);
// The same without a window to draw on.
SIZE MeasureText(const std::string& text, const TFont& font, int maxWidth = 0);
// The font stepped down by half points (to minSize at the least) until the
// text fits on one line of `width` pixels: long translations stay whole.
TFont FontFittingWidth(const std::string& text, TFont font, int width, float minSize = 7);
// The same for a text wrapped at width that must stay within height.
TFont FontFittingBox(const std::string& text, TFont font, int width, int height, float minSize = 7);

// Draws a picture at its own size (nothing when null); with `opacity` below 1 it is faded.
void DrawPicture(Gdiplus::Graphics& canvas, Gdiplus::Image* picture, int x, int y, float opacity = 1.0f);
// Draws a picture stretched over a rectangle.
void DrawPictureStretched(Gdiplus::Graphics& canvas, Gdiplus::Image* picture, const Gdiplus::RectF& box);
// The picture widened to `width` at (x, y): `capWidth` pixels at each end as
// they are, the middle stretched. Drawn as it is when not wider.
void DrawPictureWidened(Gdiplus::Graphics& canvas, Gdiplus::Image* picture, int x, int y, int width, int capWidth);
// Draws a picture in shades of grey, faded: the look of a disabled control.
void DrawPictureDisabled(Gdiplus::Graphics& canvas, Gdiplus::Image* picture, int x, int y);

void AddRoundRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& box, float radius);
void FillRoundRect(Gdiplus::Graphics& canvas, const Gdiplus::RectF& box, float radius, TColor fill);
// A frame `width` pixels wide lying inside `box`.
void FrameRoundRect(Gdiplus::Graphics& canvas, const Gdiplus::RectF& box, float radius, TColor border,
                    float width = 1.0f);
void FillRect(Gdiplus::Graphics& canvas, const Gdiplus::RectF& box, TColor fill);
void FillVerticalGradient(Gdiplus::Graphics& canvas, const Gdiplus::RectF& box, TColor top, TColor bottom);
// A line; along the axes it covers the whole pixels of row y1 (column x1)
// between the two ends.
void DrawLine(Gdiplus::Graphics& canvas, float x1, float y1, float x2, float y2, TColor color,
              float width = 1.0f);
// A dotted focus frame inside `box`.
void DrawFocusFrame(Gdiplus::Graphics& canvas, const Gdiplus::RectF& box, TColor color = 0x5E6878);

// Mixes two colours: amount 0 gives `from`, 1 gives `to`.
TColor BlendColor(TColor from, TColor to, float amount);
