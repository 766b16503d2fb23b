/*
 * Checks the toolbar geometry and pointer state. LayoutToolbarItems turns text sizes into touching
 * item rectangles and resets Hot and Down, and ToolbarBounds places the bar at the window's top
 * right. Hit tests give 1-based item numbers, with 0 outside the bar. TrackToolbarHot and
 * ClearToolbarHot report whether anything changed.
 */
#include <gtest/gtest.h>

#include "ToolbarLayout.h"

namespace {

// Each item is its text size plus 46 by 16: 30x15 gives 76x31, 40x17 gives 86x33, and 0x15 gives
// 46x31. The bar is 208 wide (the sum) and 33 high (the tallest). In a 990-wide window it ends at
// 982 and starts at 982-208=774, from 58 down to 91.
TEST(ToolbarLayout, ItemsTouchAndTheBarSitsInTheTopBand) {
  TToolbarItems items;
  items[1].Hot = items[2].Down = true;
  const TTextSize size = LayoutToolbarItems({TTextSize{30, 15}, TTextSize{40, 17}, TTextSize{0, 15}}, items);
  EXPECT_EQ(items[0].ItemRect, (TLayoutRect{0, 0, 76, 31}));
  EXPECT_EQ(items[1].ItemRect, (TLayoutRect{76, 0, 162, 33}));
  EXPECT_EQ(items[2].ItemRect, (TLayoutRect{162, 0, 208, 31}));
  for (const TToolbarItemInfo& item : items) {
    EXPECT_TRUE(item.Visible);
    EXPECT_FALSE(item.Hot || item.Down);
  }
  EXPECT_EQ(size.Width, 208);
  EXPECT_EQ(size.Height, 33);
  EXPECT_EQ(ToolbarBounds(990, size), (TLayoutRect{774, 58, 982, 91}));
}

// Item rectangles are half-open: x=76 is already item 2. Points at the bar's own width or height
// are outside and give 0.
TEST(ToolbarLayout, PointsFindItemsOnlyInsideTheToolbar) {
  TToolbarItems items;
  const TTextSize size = LayoutToolbarItems({TTextSize{30, 15}, TTextSize{40, 17}, TTextSize{10, 15}}, items);
  struct Case {
    int x, y, item;
  } cases[] = {{0, 0, 1}, {75, 30, 1}, {76, 0, 2}, {161, 30, 2}, {162, 10, 3}, {217, 30, 3},
               {-1, 5, 0}, {size.Width, 5, 0}, {10, size.Height, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ToolbarItemAt(items, size.Width, size.Height, c.x, c.y), c.item) << c.x << "," << c.y;
}

TEST(ToolbarLayout, HotAndDownFollowThePointer) {
  TToolbarItems items;
  LayoutToolbarItems({TTextSize{30, 15}, TTextSize{40, 15}, TTextSize{10, 15}}, items);
  EXPECT_TRUE(TrackToolbarHot(items, 80, 5));
  EXPECT_TRUE(items[1].Hot);
  EXPECT_FALSE(TrackToolbarHot(items, 90, 6));  // same item: nothing to repaint
  EXPECT_TRUE(TrackToolbarHot(items, 10, 5));
  EXPECT_TRUE(items[0].Hot && !items[1].Hot);
  EXPECT_TRUE(ClearToolbarHot(items));
  EXPECT_FALSE(ClearToolbarHot(items));
  // Only the item under the point is marked Down.
  PressToolbarAt(items, 80, 5);
  EXPECT_TRUE(!items[0].Down && items[1].Down && !items[2].Down);
  ReleaseToolbar(items);
  EXPECT_FALSE(items[1].Down);
}

}  // namespace
