#pragma once
// Where the tools page puts each tool: two columns of seven, a 48 x 48 icon
// with its title and description to the right. Portable.
#include <vector>

#include "AlignLayout.h"

struct TToolCell {
  TLayoutRect IconRect;
  TLayoutRect TitleRect;
  TLayoutRect DescriptionRect;
};

// The cell of table position `index` (0..13) in a client area that wide.
TToolCell ToolCellAt(int index, int clientWidth);

// The position of the first cell whose icon holds the point, else -1. Titles
// and descriptions do not count.
int ToolIconAt(const std::vector<TToolCell>& cells, int x, int y);
