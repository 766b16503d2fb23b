/*
 * Checks AlignControls. Edge items take their strips from the area, the client item gets what is
 * left, and an unaligned item keeps its own size at the origin. It also checks that menu function
 * names map to ordinals without regard to case.
 */
#include <gtest/gtest.h>

#include "AlignLayout.h"
#include "MenuFuncType.h"

namespace {

TEST(AlignLayoutTest, EdgesFirstThenTheClientRest) {
  // Created in this order: client, bottom, top, left.
  const std::vector<TAlignItem> items = {
      {alClient, 0, 0}, {alBottom, 0, 41}, {alTop, 0, 96}, {alLeft, 248, 0}, {alNone, 30, 20}};
  // Top takes rows 0 to 96 and bottom takes 669 to 710 (41 high). Left is 248 wide between them,
  // and client fills 248 to 990 by 96 to 669, whatever the creation order.
  const auto r = AlignControls({0, 0, 990, 710}, items);
  EXPECT_EQ(r[2], (TLayoutRect{0, 0, 990, 96}));
  EXPECT_EQ(r[1], (TLayoutRect{0, 669, 990, 710}));
  EXPECT_EQ(r[3], (TLayoutRect{0, 96, 248, 669}));
  EXPECT_EQ(r[0], (TLayoutRect{248, 96, 990, 669}));
  EXPECT_EQ(r[4], (TLayoutRect{0, 0, 30, 20}));
}

// The second 40-pixel top strip gets only the 10 pixels left (40 to 50), and the client item ends
// with zero height.
TEST(AlignLayoutTest, TooSmallAreaNeverTurnsRectanglesInsideOut) {
  const auto r = AlignControls({0, 0, 100, 50}, {{alTop, 0, 40}, {alTop, 0, 40}, {alClient, 0, 0}});
  EXPECT_EQ(r[1], (TLayoutRect{0, 40, 100, 50}));
  EXPECT_EQ(r[2].Bottom - r[2].Top, 0);
}

TEST(MenuFuncTypeTest, NamesMatchTheirOrdinalsWithoutCase) {
  TMenuFuncType t = mftNone;
  ASSERT_TRUE(MenuFuncTypeFromName("MFTHOME", t));
  EXPECT_EQ(t, mftHome);
  ASSERT_TRUE(MenuFuncTypeFromName("mftSolution", t));
  EXPECT_EQ(static_cast<int>(t), 18);
  EXPECT_EQ(MenuFuncTypeName(mftAbout), "mftAbout");
  EXPECT_FALSE(MenuFuncTypeFromName("mftUnknown", t));
  EXPECT_EQ(MenuFuncTypeName(static_cast<TMenuFuncType>(19)), "");
}

}  // namespace
