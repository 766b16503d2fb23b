/*
 * Gives each box a rectangle, stacked upward from the column's bottom: preferred heights with
 * 8-pixel gaps when all fit, otherwise 4-pixel gaps, trailing boxes dropped until the minimums
 * fit, and the spare height shared by shortfall.
 */
#include "ColumnLayout.h"

#include <algorithm>

namespace {

constexpr int kGap = 8;
constexpr int kTightGap = 4;

int Gaps(size_t boxes, int gap) { return static_cast<int>(boxes + 1) * gap; }

}  // namespace

std::vector<TLayoutRect> LayOutColumnBoxes(int width, int height, const std::vector<TColumnBox>& boxes) {
  std::vector<int> heights(boxes.size(), 0);
  int gap = kGap;
  int preferred = 0;
  for (const TColumnBox& box : boxes) preferred += box.Preferred;
  if (preferred + Gaps(boxes.size(), kGap) <= height) {
    for (size_t i = 0; i < boxes.size(); ++i) heights[i] = boxes[i].Preferred;
  } else {
    gap = kTightGap;
    size_t kept = boxes.size();
    auto minimumOf = [&](size_t count) {
      int sum = 0;
      for (size_t i = 0; i < count; ++i) sum += boxes[i].Minimum;
      return sum + Gaps(count, gap);
    };
    while (kept > 0 && minimumOf(kept) > height) --kept;
    // The space above the minimums, shared in proportion to what each box lacks.
    int spare = height - minimumOf(kept);
    int lacking = 0;
    for (size_t i = 0; i < kept; ++i) lacking += boxes[i].Preferred - boxes[i].Minimum;
    for (size_t i = 0; i < kept; ++i) {
      const int lack = boxes[i].Preferred - boxes[i].Minimum;
      // Integer shares round down, so a few pixels may stay unused: spare 5 with lacks of 6 and 4
      // gives shares of 3 and 2.
      const int share = lacking > 0 ? std::min(lack, spare * lack / lacking) : 0;
      heights[i] = boxes[i].Minimum + share;
    }
  }
  std::vector<TLayoutRect> rects(boxes.size());
  int bottom = height - gap;
  for (size_t i = boxes.size(); i-- > 0;) {
    // A box of height 0, as each dropped one is, keeps its empty rectangle and takes no gap.
    if (heights[i] <= 0) continue;
    rects[i] = {kGap, bottom - heights[i], width - kGap, bottom};
    bottom -= heights[i] + gap;
  }
  return rects;
}
