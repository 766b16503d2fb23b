/*
 * Implements the shared drawing helpers on a GDI+ canvas. Text is drawn and measured through a
 * StringFormat built from TTextFormat. Measuring without a window uses a one-pixel scratch bitmap
 * prepared like a painting canvas. Pictures are drawn at their own size, faded or greyed through a
 * colour matrix, or stretched in pieces. Rounded shapes are built on AddRoundRect, and solid
 * fills, lines and text draw nothing in clNone.
 */
#include "Drawing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "GdiObjects.h"
#include "StringConv.h"

namespace {

// Starts from the typographic format, which has no extra padding, and maps alignment positions 0,
// 1 and 2 to near, centre and far.
std::unique_ptr<Gdiplus::StringFormat> MakeFormat(const TTextFormat& f) {
  auto format = std::make_unique<Gdiplus::StringFormat>(Gdiplus::StringFormat::GenericTypographic());
  auto map = [](int v) {
    return v == 0 ? Gdiplus::StringAlignmentNear : v == 1 ? Gdiplus::StringAlignmentCenter
                                                          : Gdiplus::StringAlignmentFar;
  };
  format->SetAlignment(map(static_cast<int>(f.Horz)));
  format->SetLineAlignment(map(static_cast<int>(f.Vert)));
  // Trailing spaces count in the measured width; without WordWrap the text stays on one line.
  INT flags = Gdiplus::StringFormatFlagsMeasureTrailingSpaces;
  if (!f.WordWrap) flags |= Gdiplus::StringFormatFlagsNoWrap;
  format->SetFormatFlags(flags);
  format->SetTrimming(f.Ellipsis ? Gdiplus::StringTrimmingEllipsisCharacter : Gdiplus::StringTrimmingNone);
  return format;
}

}  // namespace

Gdiplus::RectF ToRectF(const RECT& rc) {
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rc.left), static_cast<Gdiplus::REAL>(rc.top),
                        static_cast<Gdiplus::REAL>(rc.right - rc.left),
                        static_cast<Gdiplus::REAL>(rc.bottom - rc.top));
}

Gdiplus::RectF ToRectF(int left, int top, int width, int height) {
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(left), static_cast<Gdiplus::REAL>(top),
                        static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
}

void DrawText(Gdiplus::Graphics& canvas, const std::string& text, const TFont& font,
              const Gdiplus::RectF& box, const TTextFormat& format) {
  if (text.empty() || font.Color == clNone) return;
  DrawText(canvas, text, font.GdipFont(), font.Color, box, format);
}

void DrawText(Gdiplus::Graphics& canvas, const std::string& text, const Gdiplus::Font& font, TColor color,
              const Gdiplus::RectF& box, const TTextFormat& format) {
  if (text.empty() || color == clNone) return;
  const std::wstring wide = Widen(text);
  const auto sf = MakeFormat(format);
  Gdiplus::SolidBrush brush(GdipColor(color));
  canvas.DrawString(wide.c_str(), static_cast<INT>(wide.size()), &font, box, sf.get(), &brush);
}

void DrawTextAt(Gdiplus::Graphics& canvas, const std::string& text, const TFont& font, float x, float y) {
  const SIZE size = MeasureText(canvas, text, font);
  DrawText(canvas, text, font, Gdiplus::RectF(x, y, static_cast<float>(size.cx) + 1, static_cast<float>(size.cy)));
}

SIZE MeasureText(Gdiplus::Graphics& canvas, const std::string& text, const TFont& font, int maxWidth) {
  const Gdiplus::Font& gdipFont = font.GdipFont();
  if (text.empty()) {
    // Empty text still has a height, the font's line height rounded up, with width 0, so an empty
    // line keeps its place.
    return {0, static_cast<LONG>(std::ceil(gdipFont.GetHeight(&canvas)))};
  }
  const std::wstring wide = Widen(text);
  TTextFormat f;
  f.WordWrap = maxWidth > 0;
  const auto sf = MakeFormat(f);
  // Without maxWidth the 100000-pixel layout box is large enough that nothing wraps; with it, its
  // width is the wrapping limit.
  Gdiplus::RectF layout(0, 0, maxWidth > 0 ? static_cast<float>(maxWidth) : 100000.0f, 100000.0f);
  Gdiplus::RectF bounds;
  canvas.MeasureString(wide.c_str(), static_cast<INT>(wide.size()), &gdipFont, layout, sf.get(), &bounds);
  return {static_cast<LONG>(std::ceil(bounds.Width)), static_cast<LONG>(std::ceil(bounds.Height))};
}

SIZE MeasureText(const std::string& text, const TFont& font, int maxWidth) {
  // A 1 x 1 bitmap gives a canvas without a window; PrepareCanvas gives it the text settings that
  // painting canvases use.
  Gdiplus::Bitmap scratch(1, 1, PixelFormat32bppARGB);
  Gdiplus::Graphics canvas(&scratch);
  PrepareCanvas(canvas);
  return MeasureText(canvas, text, font, maxWidth);
}

void DrawPicture(Gdiplus::Graphics& canvas, Gdiplus::Image* picture, int x, int y, float opacity) {
  if (!picture) return;
  const INT w = static_cast<INT>(picture->GetWidth());
  const INT h = static_cast<INT>(picture->GetHeight());
  if (opacity >= 1.0f) {
    canvas.DrawImage(picture, Gdiplus::Rect(x, y, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
    return;
  }
  Gdiplus::ColorMatrix m{};
  // Identity matrix with the alpha entry scaled: opacity 0.4 keeps the colours and multiplies each
  // pixel's alpha by 0.4.
  for (int i = 0; i < 5; ++i) m.m[i][i] = 1.0f;
  m.m[3][3] = opacity;
  Gdiplus::ImageAttributes attrs;
  attrs.SetColorMatrix(&m);
  canvas.DrawImage(picture, Gdiplus::Rect(x, y, w, h), 0, 0, w, h, Gdiplus::UnitPixel, &attrs);
}

void DrawPictureStretched(Gdiplus::Graphics& canvas, Gdiplus::Image* picture, const Gdiplus::RectF& box) {
  if (!picture || box.Width <= 0 || box.Height <= 0) return;
  // Edge pixels are clamped, so a stretched strip keeps its ends.
  Gdiplus::ImageAttributes attrs;
  attrs.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  canvas.DrawImage(picture, box, 0, 0, static_cast<Gdiplus::REAL>(picture->GetWidth()),
                   static_cast<Gdiplus::REAL>(picture->GetHeight()), Gdiplus::UnitPixel, &attrs);
}

void DrawPictureWidened(Gdiplus::Graphics& canvas, Gdiplus::Image* picture, int x, int y, int width, int capWidth) {
  if (!picture) return;
  const INT w = static_cast<INT>(picture->GetWidth());
  const INT h = static_cast<INT>(picture->GetHeight());
  // The cap is at most half the picture minus a pixel, so the middle source strip keeps at least
  // two pixels. For example, w 40 and capWidth 8 give cap 8 and a middle strip of 24 source
  // pixels.
  const INT cap = std::min(capWidth, w / 2 - 1);
  if (width <= w || cap <= 0) {
    DrawPicture(canvas, picture, x, y);
    return;
  }
  Gdiplus::ImageAttributes attrs;
  attrs.SetWrapMode(Gdiplus::WrapModeTileFlipXY);  // no blurred seams at the cuts
  canvas.DrawImage(picture, Gdiplus::Rect(x, y, cap, h), 0, 0, cap, h, Gdiplus::UnitPixel, &attrs);
  // The middle strip is stretched: with w 40, cap 8 and width 100, source columns 8 to 32 fill 84
  // target pixels starting at x + 8.
  canvas.DrawImage(picture, Gdiplus::Rect(x + cap, y, width - 2 * cap, h), cap, 0, w - 2 * cap, h,
                   Gdiplus::UnitPixel, &attrs);
  canvas.DrawImage(picture, Gdiplus::Rect(x + width - cap, y, cap, h), w - cap, 0, cap, h, Gdiplus::UnitPixel,
                   &attrs);
}

void DrawPictureDisabled(Gdiplus::Graphics& canvas, Gdiplus::Image* picture, int x, int y) {
  if (!picture) return;
  const INT w = static_cast<INT>(picture->GetWidth());
  const INT h = static_cast<INT>(picture->GetHeight());
  Gdiplus::ColorMatrix m{};
  // Each output channel gets the same grey, 0.30 R + 0.59 G + 0.11 B of the input.
  for (int row = 0; row < 3; ++row) {
    m.m[row][0] = row == 0 ? 0.30f : row == 1 ? 0.59f : 0.11f;
    m.m[row][1] = m.m[row][0];
    m.m[row][2] = m.m[row][0];
  }
  m.m[3][3] = 0.55f;
  m.m[4][0] = m.m[4][1] = m.m[4][2] = 0.12f;  // lighter
  m.m[4][4] = 1.0f;
  Gdiplus::ImageAttributes attrs;
  attrs.SetColorMatrix(&m);
  canvas.DrawImage(picture, Gdiplus::Rect(x, y, w, h), 0, 0, w, h, Gdiplus::UnitPixel, &attrs);
}

void AddRoundRect(Gdiplus::GraphicsPath& path, const Gdiplus::RectF& box, float radius) {
  // The corner diameter is twice the radius but no more than either side, so the arcs never
  // overlap; radius 2.5 on a 13 x 13 box gives 5.
  const float d = std::min({radius * 2, box.Width, box.Height});
  if (d <= 0) {
    path.AddRectangle(box);
    return;
  }
  path.AddArc(box.X, box.Y, d, d, 180, 90);
  path.AddArc(box.GetRight() - d, box.Y, d, d, 270, 90);
  path.AddArc(box.GetRight() - d, box.GetBottom() - d, d, d, 0, 90);
  path.AddArc(box.X, box.GetBottom() - d, d, d, 90, 90);
  path.CloseFigure();
}

void FillRoundRect(Gdiplus::Graphics& canvas, const Gdiplus::RectF& box, float radius, TColor fill) {
  if (fill == clNone) return;
  Gdiplus::GraphicsPath path;
  AddRoundRect(path, box, radius);
  Gdiplus::SolidBrush brush(GdipColor(fill));
  canvas.FillPath(&brush, &path);
}

void FrameRoundRect(Gdiplus::Graphics& canvas, const Gdiplus::RectF& box, float radius, TColor border,
                    float width) {
  if (border == clNone || box.Width <= 0 || box.Height <= 0) return;
  // A filled ring between two outlines on whole pixels: crisp wherever the
  // renderer puts pixel centres, which differs between GDI+ versions.
  Gdiplus::GraphicsPath ring(Gdiplus::FillModeAlternate);
  AddRoundRect(ring, box, radius);
  // The inner outline lies `width` pixels inside; with the alternate fill mode only the area
  // between the two outlines is filled.
  const Gdiplus::RectF inner(box.X + width, box.Y + width, box.Width - 2 * width, box.Height - 2 * width);
  // The inner radius shrinks by the same width so the ring stays even. A box no more than twice
  // `width` across gets no inner outline and is filled whole.
  if (inner.Width > 0 && inner.Height > 0) AddRoundRect(ring, inner, std::max(radius - width, 0.0f));
  Gdiplus::SolidBrush brush(GdipColor(border));
  canvas.FillPath(&brush, &ring);
}

void FillRect(Gdiplus::Graphics& canvas, const Gdiplus::RectF& box, TColor fill) {
  if (fill == clNone) return;
  Gdiplus::SolidBrush brush(GdipColor(fill));
  canvas.FillRectangle(&brush, box);
}

void FillVerticalGradient(Gdiplus::Graphics& canvas, const Gdiplus::RectF& box, TColor top, TColor bottom) {
  if (box.Width <= 0 || box.Height <= 0) return;
  // One pixel taller than the box, so the last row is exactly `bottom`.
  Gdiplus::LinearGradientBrush brush(Gdiplus::PointF(0, box.Y - 0.5f),
                                     Gdiplus::PointF(0, box.GetBottom() + 0.5f), GdipColor(top),
                                     GdipColor(bottom));
  canvas.FillRectangle(&brush, box);
}

void DrawLine(Gdiplus::Graphics& canvas, float x1, float y1, float x2, float y2, TColor color, float width) {
  if (color == clNone) return;
  Gdiplus::SolidBrush brush(GdipColor(color));
  // Lines along the axes cover whole pixels: row y1 (or column x1) from the first end to the second.
  if (y1 == y2) {
    // The width runs down from y1 (right from x1), not centred: a line from (0, 5) to (10, 5)
    // fills x 0 to 10 of row 5.
    canvas.FillRectangle(&brush, std::min(x1, x2), y1, std::abs(x2 - x1), width);
  } else if (x1 == x2) {
    canvas.FillRectangle(&brush, x1, std::min(y1, y2), width, std::abs(y2 - y1));
  } else {
    Gdiplus::Pen pen(GdipColor(color), width);
    canvas.DrawLine(&pen, x1, y1, x2, y2);
  }
}

void DrawFocusFrame(Gdiplus::Graphics& canvas, const Gdiplus::RectF& box, TColor color) {
  // Dots on every other pixel of the outline, as the system draws focus.
  Gdiplus::SolidBrush brush(GdipColor(color));
  const int left = static_cast<int>(box.X);
  const int top = static_cast<int>(box.Y);
  // Right and bottom are the last pixel column and row inside the box: a 10 x 10 box at the origin
  // gets dots at x 0, 2, 4, 6 and 8 on rows 0 and 9.
  const int right = static_cast<int>(box.GetRight()) - 1;
  const int bottom = static_cast<int>(box.GetBottom()) - 1;
  for (int x = left; x <= right; x += 2) {
    canvas.FillRectangle(&brush, x, top, 1, 1);
    canvas.FillRectangle(&brush, x, bottom, 1, 1);
  }
  for (int y = top; y <= bottom; y += 2) {
    canvas.FillRectangle(&brush, left, y, 1, 1);
    canvas.FillRectangle(&brush, right, y, 1, 1);
  }
}

TColor BlendColor(TColor from, TColor to, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  // Each channel moves `amount` of the way and is rounded: black to white at 0.5 gives 127.5,
  // rounded to 128, so 0x808080.
  auto mix = [amount](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * amount)); };
  return RgbColor(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)), mix(BlueOf(from), BlueOf(to)));
}

// Each step drops half a point and measures again on a scratch canvas. It stops once the text fits
// or Size is no longer above minSize.
TFont FontFittingWidth(const std::string& text, TFont font, int width, float minSize) {
  while (font.Size > minSize && MeasureText(text, font).cx > width) font.Size -= 0.5f;
  return font;
}

TFont FontFittingBox(const std::string& text, TFont font, int width, int height, float minSize) {
  while (font.Size > minSize && MeasureText(text, font, width).cy > height) font.Size -= 0.5f;
  return font;
}
