/*
 * Computes a skinned window's geometry from picture sizes and the skin settings. Derive turns
 * picture sizes into border and button sizes, and Compute places the client area, buttons and
 * caption text for a window size. HitTest classifies a point against that result, and SkinCutouts
 * lists the transparent corner pixels as one-row rectangles.
 */
#include "SkinLayout.h"

#include <algorithm>

namespace {

// Half-open: the right and bottom edges are outside.
bool Inside(const TLayoutRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Runs of cut pixels of the columns [from, to) of a mask row, placed at (dx, dy).
void AddRuns(const TPixelMask& m, int row, int from, int to, int dx, int dy, std::vector<TLayoutRect>& out) {
  int start = -1;
  // x runs to `to` inclusive and counts as uncut there, so a run touching the last column still
  // closes; cuts at columns 2 and 3 of [0, 5) give one rect from 2 to 4.
  for (int x = from; x <= to; ++x) {
    const bool cut = x < to && m.At(x, row);
    if (cut && start < 0) start = x;
    if (!cut && start >= 0) {
      out.push_back({start + dx, row + dy, x + dx, row + dy + 1});
      start = -1;
    }
  }
}

}  // namespace

TSkinMetrics TSkinMetrics::Derive(TPictureSize left, TPictureSize caption, TPictureSize right, TPictureSize bottom,
                                  TPictureSize min, TPictureSize max, TPictureSize close) {
  TSkinMetrics m;
  // These are integer halves and sixths: a caption picture 61 high gives 30, and a close picture
  // 96 wide gives buttons 16 wide.
  m.LeftWidth = left.Width / 2;
  m.CaptionHeight = caption.Height / 2;
  m.RightWidth = right.Width / 2;
  m.BottomHeight = bottom.Height / 2;
  m.Min = {min.Width / 6, min.Height};
  m.Max = {max.Width / 6, max.Height};
  m.Close = {close.Width / 6, close.Height};
  return m;
}

TSkinFrame TSkinFrame::Compute(const TSkinConfig& c, const TSkinMetrics& m, int width, int height,
                               const TSkinButtons& buttons) {
  TSkinFrame f;
  // The max calls keep the client from inverting when the window is smaller than its borders.
  f.Client = {m.LeftWidth, m.CaptionHeight, std::max(width - m.RightWidth, m.LeftWidth),
              std::max(height - m.BottomHeight, m.CaptionHeight)};
  auto place = [&](bool shown, TPictureSize size, int right, int top) {
    if (!shown || size.Width <= 0) return TLayoutRect{};
    // Measured from the right edge: width 500, right offset 6 and a 16-wide button give x from 478
    // to 494.
    const int x = width - right - size.Width;
    const int y = c.CaptionTop + top;
    return TLayoutRect{x, y, x + size.Width, y + size.Height};
  };
  f.CloseButton = place(buttons.Close, m.Close, c.CloseBtnRight, c.CloseBtnTop);
  f.MaxButton = place(buttons.Max, m.Max, c.MaxAndRestoreBtnRight, c.MaxAndRestoreBtnTop);
  f.MinButton = place(buttons.Min, m.Min, c.MinBtnRight, c.MinBtnTop);
  // The caption text ends before the leftmost button.
  int textRight = width - m.RightWidth;
  for (const TLayoutRect* b : {&f.CloseButton, &f.MaxButton, &f.MinButton})
    if (b->Right > b->Left) textRight = std::min(textRight, b->Left - 4);
  f.CaptionText = {c.CaptionTextLeft, c.CaptionTop, std::max(textRight, c.CaptionTextLeft),
                   std::max(m.CaptionHeight - c.CaptionTop, c.CaptionTop)};
  return f;
}

TSkinHit TSkinFrame::HitTest(int x, int y, int width, int height, bool canResize) const {
  // Buttons are tested before the client, so they win where they overlap it.
  if (Inside(CloseButton, x, y)) return TSkinHit::CloseButton;
  if (Inside(MaxButton, x, y)) return TSkinHit::MaxButton;
  if (Inside(MinButton, x, y)) return TSkinHit::MinButton;
  if (Inside(Client, x, y)) return TSkinHit::Client;
  if (canResize) {
    // Grips at least 4 pixels wide, also where the borders are thinner.
    const int grip = 4;
    // With a 2-pixel left border, x 0 to 3 still count as the left grip.
    const bool left = x < std::max(Client.Left, grip);
    const bool right = x >= std::min(Client.Right, width - grip);
    const bool top = y < grip;
    const bool bottom = y >= std::min(Client.Bottom, height - grip);
    if (top && left) return TSkinHit::TopLeft;
    if (top && right) return TSkinHit::TopRight;
    if (bottom && left) return TSkinHit::BottomLeft;
    if (bottom && right) return TSkinHit::BottomRight;
    if (top) return TSkinHit::Top;
    if (bottom) return TSkinHit::Bottom;
    // Side grips apply only below the caption, so points beside it fall through to Caption.
    if (y >= Client.Top && left) return TSkinHit::Left;
    if (y >= Client.Top && right) return TSkinHit::Right;
  }
  return y < Client.Top ? TSkinHit::Caption : TSkinHit::Client;
}

std::vector<TLayoutRect> SkinCutouts(const TSkinConfig& c, const TPixelMask& caption, const TPixelMask& bottom,
                                     int width, int height) {
  std::vector<TLayoutRect> runs;
  auto pieces = [&](const TPixelMask& m, int leftWidth, int rightWidth, int top) {
    const int lw = std::clamp(leftWidth, 0, std::min(m.Width, width));
    const int rw = std::clamp(rightWidth, 0, std::min(m.Width, width));
    for (int row = 0; row < m.Height; ++row) {
      if (top + row < 0 || top + row >= height) continue;
      AddRuns(m, row, 0, lw, 0, top, runs);
      // Shifting by width minus the mask's width puts the mask's last column on the window's last
      // column.
      AddRuns(m, row, m.Width - rw, m.Width, width - m.Width, top, runs);
    }
  };
  if (!caption.Cut.empty()) pieces(caption, c.LeftCaptionWidth, c.RightCaptionWidth, 0);
  if (!bottom.Cut.empty()) pieces(bottom, c.LeftBottomWidth, c.RightBottomWidth, height - bottom.Height);
  return runs;
}
