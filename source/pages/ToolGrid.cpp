/*
 * Computes the rectangles of each tool cell from its table position and hit-tests points against
 * icon rectangles only.
 */
#include "ToolGrid.h"

#include <cstddef>

namespace {

constexpr int kRows = 7;
constexpr int kRowPitch = 60;
constexpr int kIconSize = 48;

}  // namespace

// Positions 0 to 6 go down the left column and 7 to 13 down the right one. For width 600 and index
// 9: half 300, column 1, row 2, icon {316,135,364,183}, title {369,135,584,150}, description
// {369,150,584,183}.
TToolCell ToolCellAt(int index, int clientWidth) {
  const int half = clientWidth / 2;
  const int column = index / kRows;
  const int row = index % kRows;
  TToolCell cell;
  cell.IconRect = {column * half + 16, row * kRowPitch + 15, column * half + 16 + kIconSize,
                   row * kRowPitch + 15 + kIconSize};
  cell.TitleRect = {cell.IconRect.Right + 5, cell.IconRect.Top, (column + 1) * half - 16, cell.IconRect.Top + 15};
  cell.DescriptionRect = {cell.TitleRect.Left, cell.TitleRect.Bottom, cell.TitleRect.Right, cell.IconRect.Bottom};
  return cell;
}

// Right and bottom edges are exclusive, and the first matching cell wins.
int ToolIconAt(const std::vector<TToolCell>& cells, int x, int y) {
  for (size_t i = 0; i < cells.size(); ++i) {
    const TLayoutRect& r = cells[i].IconRect;
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return static_cast<int>(i);
  }
  return -1;
}
