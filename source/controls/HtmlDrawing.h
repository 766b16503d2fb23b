#pragma once
// Painting the runs of HtmlRuns.h on a GDI+ canvas.
#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "Font.h"
#include "HtmlRuns.h"

// Draws the runs left to right from the top-left corner of `box`, each line
// `lineHeight` pixels high with its text centred in it; a line break starts
// the next line. The face is `base`'s, the weight, size and colour each run's.
// Text is cut at the right edge and nothing is drawn below the box. Image runs
// take no room: there is no image list to draw them from.
void DrawHtmlRuns(Gdiplus::Graphics& canvas, const std::vector<THtmlRun>& runs, const TFont& base,
                  const Gdiplus::RectF& box, float lineHeight);
