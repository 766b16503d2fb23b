#pragma once
// Layout of aligned children: each edge-aligned child takes a strip of what
// is left of the client area (its height for top and bottom, its width for
// left and right), in the order top, bottom, left, right, each group in
// creation order; client-aligned children get the rest. Portable.
#include <vector>

// Where a child sits when its parent lays out.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
struct TLayoutRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TLayoutRect&) const = default;
};

struct TAlignItem {
  TAlign Align = alNone;
  int Width = 0;   // kept by top, bottom and client children
  int Height = 0;  // kept by left, right and client children
};

// One rectangle per item, in the items' order; alNone items keep (0, 0, Width, Height).
std::vector<TLayoutRect> AlignControls(const TLayoutRect& client, const std::vector<TAlignItem>& items);
