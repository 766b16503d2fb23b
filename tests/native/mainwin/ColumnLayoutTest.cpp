#include <gtest/gtest.h>

#include "ColumnLayout.h"

namespace {

// The main window's boxes: quick-scan link, summary, support numbers.
const std::vector<TColumnBox> kBoxes = {{86, 71}, {150, 127}, {118, 95}};

TEST(ColumnLayout, RoomForAllKeepsTheirLookFromTheBottom) {
  const auto rects = LayOutColumnBoxes(248, 400, kBoxes);
  EXPECT_EQ(rects[2], (TLayoutRect{8, 274, 240, 392}));
  EXPECT_EQ(rects[1], (TLayoutRect{8, 116, 240, 266}));
  EXPECT_EQ(rects[0], (TLayoutRect{8, 22, 240, 108}));
}

struct TShortCase {
  int Height;
  std::vector<int> Heights;  // 0: left out
};

TEST(ColumnLayout, ShortColumnLeavesOutTheLastBoxesAndSharesTheRest) {
  const TShortCase cases[] = {
      {370, {86, 150, 118}},   // all fit once the gaps are 4 pixels
      {320, {73, 131, 99}},    // all near their minimums
      {220, {74, 133, 0}},     // no support numbers
      {130, {86, 0, 0}},       // the quick-scan link alone, whole
      {60, {0, 0, 0}},         // nothing fits
  };
  for (const TShortCase& c : cases) {
    SCOPED_TRACE(c.Height);
    const auto rects = LayOutColumnBoxes(248, c.Height, kBoxes);
    int bottom = c.Height - 4;
    for (size_t i = rects.size(); i-- > 0;) {
      const TLayoutRect& r = rects[i];
      EXPECT_EQ(r.Bottom - r.Top, c.Heights[i]) << i;
      if (c.Heights[i] == 0) continue;
      EXPECT_EQ(r.Bottom, bottom) << i;
      EXPECT_GE(r.Top, 4) << i;
      EXPECT_EQ(r.Left, 8);
      EXPECT_EQ(r.Right, 240);
      bottom = r.Top - 4;
    }
  }
}

}  // namespace
