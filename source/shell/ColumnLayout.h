#pragma once
// Where the information boxes of the main window's left column go in the space
// the side menu leaves. Portable.
#include <vector>

#include "AlignLayout.h"

struct TColumnBox {
  int Preferred = 0;  // the box's own look
  int Minimum = 0;    // the least that still shows all of it
};

// The boxes, listed top to bottom, placed from the bottom of a column of that
// size, 8 pixels from its sides. When all fit at their preferred heights they
// stand 8 pixels apart and from the top and bottom. Otherwise those gaps shrink
// to 4 pixels, boxes are left out from the end of the list (the last is the
// least needed) until the others fit at their minimum heights, and the space
// left is shared among those up to their preferred heights. A box left out gets an empty rectangle.
std::vector<TLayoutRect> LayOutColumnBoxes(int width, int height, const std::vector<TColumnBox>& boxes);
