#pragma once
// Owners of the GDI objects behind double-buffered painting, and the one
// set-up of a GDI+ canvas (anti-aliased shapes and text).
#include <windows.h>
#include <gdiplus.h>

#include "UniqueHandle.h"

// A memory device context with a compatible bitmap of the given size.
class TMemoryCanvas {
 public:
  TMemoryCanvas(HDC reference, int width, int height);
  ~TMemoryCanvas();
  TMemoryCanvas(const TMemoryCanvas&) = delete;
  TMemoryCanvas& operator=(const TMemoryCanvas&) = delete;

  HDC Dc() const { return FDc.get(); }
  // Copies the part `area` (same coordinates in both) to `target`.
  void CopyTo(HDC target, const RECT& area) const;

 private:
  TMemoryDc FDc;  // declared first: goes after the bitmap
  TGdiObject<HBITMAP> FBitmap;
  HGDIOBJ FOldBitmap = nullptr;
};

// Anti-aliased shapes, anti-aliased grid-fitted text, smooth picture scaling.
void PrepareCanvas(Gdiplus::Graphics& canvas);
