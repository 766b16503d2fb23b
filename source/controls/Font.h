#pragma once
// The font of a window or a drawn text: family, size in points, style and
// colour. GDI+ objects are made from it when drawing; a family that the
// system lacks falls back to Tahoma, then to the generic sans serif.
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "ControlTypes.h"

struct TFont {
  std::string Name = "Tahoma";
  float Size = 8;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  TColor Color = 0x444445;

  TFont WithSize(float size) const;
  TFont WithColor(TColor color) const;
  TFont WithBold(bool bold) const;

  int GdipStyle() const;
  std::unique_ptr<Gdiplus::Font> MakeGdipFont() const;
  // The same font, made once per thread and kept until GDI+ shuts down:
  // finding a family among the installed faces costs more than drawing the
  // text, and pages draw the same few fonts at every paint.
  const Gdiplus::Font& GdipFont() const;
  // A GDI font of the same look, for native controls (WM_SETFONT); the caller owns it.
  HFONT MakeHFont() const;

  bool operator==(const TFont&) const = default;
};

// The two faces the program draws in: bold "Microsoft Sans Serif" in the main
// window, Tahoma in pages and dialogs.
TFont MainWindowFont(float size = 9);
TFont DialogFont(float size = 8);

// Frees the fonts GdipFont kept; GdiplusSession calls it before shutting down.
void ReleaseCachedFonts();
