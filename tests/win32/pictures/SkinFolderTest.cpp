/*
 * Checks the shipped skin folder against its own configuration. SetUp loads SkinConfig.XML and
 * keeps the root's element children as five groups addressed by position. Text reads a named child
 * of a group, Number parses that text as a whole integer, and Picture loads the file named in
 * group 0 with GDI+ to get its size. The tests compare picture sizes with the layout numbers in
 * groups 3 and 4, range-check the colours and font in groups 1 and 2, and sample caption pixels.
 * SetUp must pass before any helper runs, because each helper indexes groups_ directly.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "GdiplusSession.h"
#include "StringConv.h"

namespace {

// KORVANE_BIN_DIR is a compile-time definition, and the trailing slash lets file names from the
// configuration be appended as they stand.
const std::string kSkin = std::string(KORVANE_BIN_DIR) + "/Skins/Vista/";

struct Size {
  UINT width = 0;
  UINT height = 0;
};

// The shipped skin read the way the skinned windows read it: five groups
// taken by position, values from named children.
class SkinFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gdiplus_.Started());
    ASSERT_TRUE(doc_.load_file(Widen(kSkin + "SkinConfig.XML").c_str())) << kSkin;
    for (pugi::xml_node group : doc_.document_element().children()) {
      // Only element nodes count, so comments or whitespace between groups do not shift the
      // positions the tests index by.
      if (group.type() == pugi::node_element) groups_.push_back(group);
    }
    // The helpers index groups 0 to 4 with operator[], so this count is what lets them run.
    ASSERT_EQ(groups_.size(), 5u);
  }

  // A missing child or empty element gives an empty string here rather than stopping the test.
  std::string Text(size_t group, const char* name) { return groups_[group].child(name).text().as_string(); }
  int Number(size_t group, const char* name) {
    const std::string t = Text(group, name);
    EXPECT_FALSE(t.empty()) << name;
    size_t used = 0;
    // std::stoi throws on text with no leading digits, which ends the test. Trailing characters
    // are caught by comparing the count used: "12px" gives 12 with 2 of 4 used.
    const int v = std::stoi(t, &used);
    EXPECT_EQ(used, t.size()) << name;
    return v;
  }
  // On any load failure it records a nonfatal failure and returns a zero size, so the caller's
  // size checks fail as well and the test goes on.
  Size Picture(const char* element) {
    const std::string file = Text(0, element);
    std::unique_ptr<Gdiplus::Bitmap> bmp(Gdiplus::Bitmap::FromFile(Widen(kSkin + file).c_str()));
    if (!bmp || bmp->GetLastStatus() != Gdiplus::Ok) {
      ADD_FAILURE() << element << " " << file;
      return {};
    }
    return {bmp->GetWidth(), bmp->GetHeight()};
  }

  GdiplusSession gdiplus_;
  pugi::xml_document doc_;
  std::vector<pugi::xml_node> groups_;
};

}  // namespace

TEST_F(SkinFolder, PicturesHoldWholeFrames) {
  const Size left = Picture("BmpLeft");
  const Size right = Picture("BmpRight");
  const Size caption = Picture("BmpCaption");
  const Size bottom = Picture("BmpBottom");
  EXPECT_GT(Picture("BmpIcon").width, 0u);
  // Side strips must split into two equal halves and buttons into six, the frame count the spacing
  // test later divides by.
  EXPECT_EQ(left.width % 2, 0u);
  EXPECT_EQ(right.width % 2, 0u);
  EXPECT_EQ(caption.height % 2, 0u);
  EXPECT_EQ(bottom.height % 2, 0u);
  for (const char* button : {"BmpMin", "BmpRestore", "BmpMax", "BmpClose"}) {
    const Size s = Picture(button);
    EXPECT_GT(s.width, 0u) << button;
    EXPECT_EQ(s.width % 6, 0u) << button;
    // the buttons sit inside the caption bar
    EXPECT_LE(s.height + static_cast<UINT>(Number(3, "CaptionTop")), caption.height / 2) << button;
  }
  // the fixed end pieces leave a middle to stretch
  EXPECT_LT(Number(3, "LeftCaptionWidth") + Number(3, "RightCaptionWidth"), static_cast<int>(caption.width));
  EXPECT_LT(Number(3, "LeftBottomWidth") + Number(3, "RightBottomWidth"), static_cast<int>(bottom.width));
}

TEST_F(SkinFolder, EveryValueReadsAsTheSkinExpects) {
  EXPECT_EQ(Number(1, "TransparentColor"), 0xFF00FF);
  for (const char* colour : {"CaptionActiveColor", "CaptionDeActiveColor", "TextColor", "FormColor"}) {
    const int v = Number(1, colour);
    EXPECT_GE(v, 0) << colour;
    EXPECT_LE(v, 0xFFFFFF) << colour;
  }
  EXPECT_FALSE(Text(2, "CaptionFont").empty());
  EXPECT_GT(Number(2, "CaptionFontSize"), 0);
  for (const char* n : {"ImageIconLeft", "ImageIconTop", "CaptionTextLeft", "CaptionTop"}) Number(3, n);
  for (const char* n : {"AllowChangeSkinColor", "AllowChangeFormColor", "AllowDeactivateSkin"}) {
    // These three are read from a Value attribute rather than element text, so only the
    // attribute's presence is checked.
    EXPECT_FALSE(groups_[3].child(n).attribute("Value").empty()) << n;
  }
  for (const char* n : {"CloseBtnTop", "CloseBtnRight", "MaxAndRestoreBtnTop", "MaxAndRestoreBtnRight",
                        "MinBtnTop", "MinBtnRight"}) {
    Number(4, n);
  }
  // buttons from right to left without overlapping
  EXPECT_GE(Number(4, "MaxAndRestoreBtnRight"), Number(4, "CloseBtnRight") + static_cast<int>(Picture("BmpClose").width / 6));
  EXPECT_GE(Number(4, "MinBtnRight"), Number(4, "MaxAndRestoreBtnRight") + static_cast<int>(Picture("BmpMax").width / 6));
}

TEST_F(SkinFolder, CaptionCornersAreCutOutOfTheShape) {
  std::unique_ptr<Gdiplus::Bitmap> caption(
      Gdiplus::Bitmap::FromFile(Widen(kSkin + Text(0, "BmpCaption")).c_str()));
  ASSERT_TRUE(caption && caption->GetLastStatus() == Gdiplus::Ok);
  auto rgb = [&](int x, int y) {
    Gdiplus::Color c;
    caption->GetPixel(x, y, &c);
    // The mask drops the alpha byte, so only red, green and blue are compared.
    return c.GetValue() & 0xFFFFFF;
  };
  const int w = static_cast<int>(caption->GetWidth());
  // Both top corners must hold the same value the transparent colour test expects, and a middle
  // pixel on row 10 must not.
  EXPECT_EQ(rgb(0, 0), 0xFF00FFu);
  EXPECT_EQ(rgb(w - 1, 0), 0xFF00FFu);
  EXPECT_NE(rgb(w / 2, 10), 0xFF00FFu);
}
