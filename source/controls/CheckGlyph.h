#pragma once
// The check box glyph shared by the check box control and the tree-grid rows.
#include <windows.h>
#include <gdiplus.h>

#include "ControlTypes.h"

struct TCheckGlyphColors {
  TColor Box = 0xFFFFFF;
  TColor BoxHot = 0xEEF4FC;
  TColor Border = 0x8C96A5;
  TColor Check = 0x2F6DB5;
};

enum class TCheckGlyphState { Unchecked, Checked, Mixed };

// Draws a 13 x 13 box with its top-left corner at (x, y).
void DrawCheckGlyph(Gdiplus::Graphics& canvas, float x, float y, TCheckGlyphState state,
                    const TCheckGlyphColors& colors, bool hot, bool enabled);
