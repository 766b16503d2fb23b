#pragma once
// Drawing of one item of a system list (list box, drop-down list) through
// GDI+: the item is painted off-screen and copied, so it never flickers.
#include <windows.h>
#include <gdiplus.h>

#include <functional>

// Calls `paint` with a canvas in the item's coordinates (0, 0 at its top-left).
void PaintOwnerDrawItem(const DRAWITEMSTRUCT& item,
                        const std::function<void(Gdiplus::Graphics& canvas, int width, int height)>& paint);
