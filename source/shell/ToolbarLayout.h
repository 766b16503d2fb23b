#pragma once
// The main window's toolbar as data: three items laid out left to right from
// their caption sizes, and the hot and pressed flags that follow the mouse.
// Portable.
#include <array>

#include "AlignLayout.h"

struct TToolbarItemInfo {
  TLayoutRect ItemRect;  // toolbar coordinates
  bool Visible = false;
  bool Hot = false;
  bool Down = false;
};

constexpr int kToolbarItemCount = 3;
using TToolbarItems = std::array<TToolbarItemInfo, kToolbarItemCount>;

struct TTextSize {
  int Width = 0;
  int Height = 0;
};

// Each item is as wide as its caption plus 46 and as high as it plus 16; the
// items touch. Resets the flags. Returns the toolbar's size: the sum of the
// widths and the largest height.
TTextSize LayoutToolbarItems(const std::array<TTextSize, kToolbarItemCount>& captions, TToolbarItems& items);

// Top-left corner of the toolbar in the window: 8 pixels from the right edge,
// its bottom 5 pixels above the end of the 96-pixel top band.
TLayoutRect ToolbarBounds(int windowWidth, TTextSize toolbar);

// 1..3 for the first item holding the point, 0 when none or when the point
// lies outside the toolbar's client area.
int ToolbarItemAt(const TToolbarItems& items, int clientWidth, int clientHeight, int x, int y);

// Hot follows the point; true when a flag changed.
bool TrackToolbarHot(TToolbarItems& items, int x, int y);
// Clears every hot flag; true when one was set.
bool ClearToolbarHot(TToolbarItems& items);
// Down for the item under the point only.
void PressToolbarAt(TToolbarItems& items, int x, int y);
void ReleaseToolbar(TToolbarItems& items);
