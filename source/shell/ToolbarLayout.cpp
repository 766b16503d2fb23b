/*
 * Lays out the toolbar's items from their caption sizes and keeps their hot and pressed flags in
 * step with mouse points, working only on plain rectangles. LayoutToolbarItems must run first,
 * because every hit test reads the item rectangles it writes. The other functions then change
 * flags in the same caller-owned item array.
 */
#include "ToolbarLayout.h"

#include <algorithm>

namespace {

// The test is half-open: the left and top edges belong to the rectangle, the right and bottom do
// not. Items that touch therefore never both claim a point on their shared edge.
bool Holds(const TLayoutRect& r, int x, int y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

}  // namespace

TTextSize LayoutToolbarItems(const std::array<TTextSize, kToolbarItemCount>& captions, TToolbarItems& items) {
  TTextSize total;
  int x = 0;
  for (int i = 0; i < kToolbarItemCount; ++i) {
    TToolbarItemInfo& item = items[i];
    // Example: captions of 40x14 and 60x14 give items spanning 0..86 and 86..192, each 30 pixels
    // high.
    item.ItemRect = {x, 0, x + captions[i].Width + 46, captions[i].Height + 16};
    item.Visible = true;
    item.Hot = false;
    item.Down = false;
    x = item.ItemRect.Right;
    total.Height = std::max(total.Height, item.ItemRect.Bottom);
  }
  total.Width = x;
  return total;
}

TLayoutRect ToolbarBounds(int windowWidth, TTextSize toolbar) {
  // Example: with a window 600 wide and a toolbar of 300x30, left is 292 and top is 61.
  const int left = windowWidth - toolbar.Width - 8;
  const int top = 91 - toolbar.Height;
  return {left, top, left + toolbar.Width, top + toolbar.Height};
}

int ToolbarItemAt(const TToolbarItems& items, int clientWidth, int clientHeight, int x, int y) {
  // Points outside the client area are rejected before any item is tested, even when an item
  // rectangle reaches past that area.
  if (!Holds({0, 0, clientWidth, clientHeight}, x, y)) return 0;
  for (int i = 0; i < kToolbarItemCount; ++i)
    if (Holds(items[i].ItemRect, x, y)) return i + 1;
  return 0;
}

bool TrackToolbarHot(TToolbarItems& items, int x, int y) {
  bool changed = false;
  for (TToolbarItemInfo& item : items) {
    const bool hot = Holds(item.ItemRect, x, y);
    if (hot != item.Hot) {
      item.Hot = hot;
      changed = true;
    }
  }
  return changed;
}

bool ClearToolbarHot(TToolbarItems& items) {
  bool changed = false;
  for (TToolbarItemInfo& item : items) {
    // The flag is read before it is cleared. The clearing is a separate statement, so the
    // short-circuit never skips it.
    changed = changed || item.Hot;
    item.Hot = false;
  }
  return changed;
}

void PressToolbarAt(TToolbarItems& items, int x, int y) {
  for (TToolbarItemInfo& item : items) item.Down = Holds(item.ItemRect, x, y);
}

void ReleaseToolbar(TToolbarItems& items) {
  for (TToolbarItemInfo& item : items) item.Down = false;
}
