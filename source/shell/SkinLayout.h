#pragma once
// Where the parts of a skinned window's frame lie, what a point of it is, and
// which pixels of its corners are cut out of the window's shape. Portable.
#include <cstdint>
#include <vector>

#include "AlignLayout.h"
#include "SkinConfig.h"

struct TPictureSize {
  int Width = 0;
  int Height = 0;
};

// Sizes that follow from the pictures: borders are half of their two-frame
// pictures, buttons a sixth of their six-frame pictures.
struct TSkinMetrics {
  int LeftWidth = 0;
  int CaptionHeight = 0;
  int RightWidth = 0;
  int BottomHeight = 0;
  TPictureSize Min, Max, Close;

  static TSkinMetrics Derive(TPictureSize left, TPictureSize caption, TPictureSize right, TPictureSize bottom,
                             TPictureSize min, TPictureSize max, TPictureSize close);
};

enum class TSkinHit {
  Client, Caption, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight,
  MinButton, MaxButton, CloseButton
};

struct TSkinButtons {
  bool Min = false;
  bool Max = false;
  bool Close = true;
};

struct TSkinFrame {
  TLayoutRect Client;  // inside the borders, in window coordinates
  TLayoutRect MinButton, MaxButton, CloseButton;  // empty when not shown
  TLayoutRect CaptionText;

  static TSkinFrame Compute(const TSkinConfig& config, const TSkinMetrics& metrics, int width, int height,
                            const TSkinButtons& buttons);
  // What the point (window coordinates) is; edges only when the window can be resized.
  TSkinHit HitTest(int x, int y, int width, int height, bool canResize) const;
};

// Transparent pixels of a picture's first frame (row by row).
struct TPixelMask {
  int Width = 0;
  int Height = 0;
  std::vector<bool> Cut;
  bool At(int x, int y) const { return Cut[static_cast<size_t>(y) * Width + x]; }
};

// The pixels cut out of a window of that size: the transparent pixels of the
// fixed end pieces of the caption (top) and the bottom border, as runs one
// pixel high in window coordinates.
std::vector<TLayoutRect> SkinCutouts(const TSkinConfig& config, const TPixelMask& caption,
                                     const TPixelMask& bottom, int width, int height);
