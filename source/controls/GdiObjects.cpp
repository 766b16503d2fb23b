/*
 * Implements the memory canvas behind double-buffered painting, which owns a memory context with
 * its bitmap selected in and copies a region out, and the shared GDI+ canvas set-up.
 */
#include "GdiObjects.h"

TMemoryCanvas::TMemoryCanvas(HDC reference, int width, int height)
    : FDc(CreateCompatibleDC(reference)), FBitmap(CreateCompatibleBitmap(reference, width, height)) {
  // Keeps the previous bitmap so the destructor can put it back; stays null if either creation
  // failed.
  if (FDc && FBitmap) FOldBitmap = SelectObject(FDc.get(), FBitmap.get());
}

TMemoryCanvas::~TMemoryCanvas() {
  // The bitmap leaves the context before either goes.
  if (FDc && FOldBitmap) SelectObject(FDc.get(), FOldBitmap);
}

void TMemoryCanvas::CopyTo(HDC target, const RECT& area) const {
  if (!FDc || !FBitmap) return;
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, FDc.get(), area.left,
         area.top, SRCCOPY);
}

void PrepareCanvas(Gdiplus::Graphics& canvas) {
  canvas.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  canvas.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  canvas.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  canvas.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  canvas.SetPageUnit(Gdiplus::UnitPixel);
}
