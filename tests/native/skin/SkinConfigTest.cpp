/*
 * Tests the skin configuration reader against the shipped Vista skin from the source tree, copies
 * of it with one snippet edited, and broken documents. It then checks the frame geometry derived
 * from picture sizes, hit testing, the corner cut-outs and the mapping from Windows version
 * numbers to OS values. ShippedSkin supplies the text, Edited swaps one snippet, and Defaults
 * supplies distinct colours, so a fallback to a default shows up in the parsed values.
 * SkinFrameTest parses the shipped skin before each frame test and derives metrics from fixed
 * picture sizes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "OSVersion.h"
#include "SkinConfig.h"
#include "SkinLayout.h"
#include "TextUtils.h"

namespace {

// The path is built from the source-directory macro. A missing file yields an empty string rather
// than an error, which then fails the parse.
std::string ShippedSkin() {
  std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/resources/dist/Skins/Vista/SkinConfig.XML");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each default colour differs from the others, so a test can tell which one a field fell back to.
TSkinColorDefaults Defaults() {
  TSkinColorDefaults d;
  d.CaptionActive = 0x111111;
  d.CaptionInactive = 0x222222;
  d.WindowText = 0x333333;
  d.ButtonFace = 0x444444;
  return d;
}

TEST(SkinConfigTest, ShippedSkinReadsCompletely) {
  TSkinConfig c;
  std::string failure;
  ASSERT_TRUE(ParseSkinConfig(ShippedSkin(), Defaults(), c, failure)) << failure;
  EXPECT_EQ(c.BmpCaption, "Caption.bmp");
  EXPECT_EQ(c.BmpClose, "Close.bmp");
  EXPECT_EQ(c.TransparentColor, 0xFF00FFu);
  EXPECT_EQ(c.CaptionFont, "Tahoma");
  EXPECT_EQ(c.CaptionTop, 6);
  EXPECT_FALSE(c.AllowChangeSkinColor);
  EXPECT_EQ(c.MinBtnRight, 77);
}

// The shipped file with one piece of text replaced.
std::string Edited(const std::string& from, const std::string& to) {
  // Only the first occurrence of from is replaced.
  std::string xml = ShippedSkin();
  const size_t at = xml.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return xml.replace(at, from.size(), to);
}

// Parsing stops at the first bad value and keeps everything read before it. The three flags record
// how far it got. Removing BmpMax stops it inside the picture group, before the font. "nine" as
// the font size stops it after CaptionFont but before CaptionTop. An empty MinBtnRight stops it
// after CloseBtnRight has been read.
TEST(SkinConfigTest, BadValuesStopTheReadingWhereTheyStand) {
  struct Case {
    const char* from;
    const char* to;
    bool fontRead;     // group 2 reached
    bool layoutRead;   // CaptionTop read
    bool buttonsRead;  // CloseBtnRight, the first of group 4, read
  };
  const Case cases[] = {
      {"<BmpMax>Max.bmp</BmpMax>", "", false, false, false},
      {"<CaptionFontSize>9</CaptionFontSize>", "<CaptionFontSize>nine</CaptionFontSize>", true, false, false},
      {"<CaptionTop>6</CaptionTop>", "<CaptionTop>6px</CaptionTop>", true, false, false},
      {"<AllowChangeFormColor Value=\"false\"/>", "<AllowChangeFormColor/>", true, true, false},
      {"<MinBtnRight>77</MinBtnRight>", "<MinBtnRight></MinBtnRight>", true, true, true},
  };
  for (const Case& k : cases) {
    TSkinConfig c;
    std::string failure;
    EXPECT_FALSE(ParseSkinConfig(Edited(k.from, k.to), Defaults(), c, failure)) << k.from;
    EXPECT_FALSE(failure.empty());
    // BmpIcon comes before every edited snippet, so it is set in all cases.
    EXPECT_EQ(c.BmpIcon, "Icon.bmp");  // read before the fault
    EXPECT_EQ(c.CaptionFont == "Tahoma", k.fontRead) << k.from;
    EXPECT_EQ(c.CaptionTop == 6, k.layoutRead) << k.from;
    EXPECT_EQ(c.CloseBtnRight == 6, k.buttonsRead) << k.from;
  }
}

// A colour that is not a number, is negative or is missing takes its default, and parsing still
// succeeds. "grey" gives WindowText's 0x333333 and -1 gives ButtonFace's 0x444444. A missing
// TransparentColor gives 0xFF00FF, which is not among the values of Defaults.
TEST(SkinConfigTest, UnreadableColoursTakeTheirDefaults) {
  std::string xml = Edited("<TextColor>4539460</TextColor>", "<TextColor>grey</TextColor>");
  xml = ReplaceAll(xml, "<TransparentColor>16711935</TransparentColor>", "");
  xml = ReplaceAll(xml, "<FormColor>16777215</FormColor>", "<FormColor>-1</FormColor>");
  TSkinConfig c;
  std::string failure;
  EXPECT_TRUE(ParseSkinConfig(xml, Defaults(), c, failure)) << failure;
  EXPECT_EQ(c.TextColor, 0x333333u);
  EXPECT_EQ(c.FFormColor, 0x444444u);
  EXPECT_EQ(c.TransparentColor, 0xFF00FFu);
  EXPECT_EQ(c.CaptionActiveColor, 16777215u);  // the readable ones are kept
}

// An unclosed document, an empty Skin element and an empty string all fail, yet the caption colour
// still holds the passed default and the transparent colour its fixed 0xFF00FF.
TEST(SkinConfigTest, BrokenDocumentsKeepTheDefaultColours) {
  for (const std::string& xml : {std::string("<Skin><Pictures>"), std::string("<Skin/>"), std::string()}) {
    TSkinConfig c;
    std::string failure;
    EXPECT_FALSE(ParseSkinConfig(xml, Defaults(), c, failure));
    EXPECT_EQ(c.CaptionActiveColor, 0x111111u);
    EXPECT_EQ(c.TransparentColor, 0xFF00FFu);
  }
}

// Surrounding spaces and a leading sign are accepted. Fractions, hex, trailing letters, a doubled
// or lone sign and empty text are refused.
TEST(SkinConfigTest, IntegersAreWholeNumbers) {
  long long v = 0;
  EXPECT_TRUE(ParseSkinInteger(" -12 ", v));
  EXPECT_EQ(v, -12);
  EXPECT_TRUE(ParseSkinInteger("+7", v));
  for (const char* bad : {"", "1.5", "0x10", "12a", "--1", "+"}) EXPECT_FALSE(ParseSkinInteger(bad, v)) << bad;
}

class SkinFrameTest : public ::testing::Test {
 protected:
  // Each frame test starts from the freshly parsed shipped skin, so a test that changes config_
  // cannot affect the others.
  void SetUp() override {
    std::string failure;
    ASSERT_TRUE(ParseSkinConfig(ShippedSkin(), Defaults(), config_, failure));
    // The shipped pictures: borders 8 x 40, caption 120 x 60, bottom 120 x 8,
    // buttons 156 x 20, close 264 x 20.
    metrics_ = TSkinMetrics::Derive({8, 40}, {120, 60}, {8, 40}, {120, 8}, {156, 20}, {156, 20}, {264, 20});
  }
  TSkinConfig config_;
  TSkinMetrics metrics_;
};

// The border and caption sizes are half the picture sizes (8 → 4, 60 → 30), and the button widths
// are a sixth of theirs (156 → 26, 264 → 44). In a 400 x 300 window the client area runs from 4 to
// 396 and from 30 to 296. The close button's right edge is 400 - 6 = 394, the minimise button's is
// 400 - 77 = 323, and the caption text ends 4 short of the minimise button at 293. The maximise
// button is empty while the second flag is false.
TEST_F(SkinFrameTest, SizesFollowFromThePictures) {
  EXPECT_EQ(metrics_.LeftWidth, 4);
  EXPECT_EQ(metrics_.CaptionHeight, 30);
  EXPECT_EQ(metrics_.BottomHeight, 4);
  EXPECT_EQ(metrics_.Min.Width, 26);
  EXPECT_EQ(metrics_.Close.Width, 44);
  const TSkinFrame f = TSkinFrame::Compute(config_, metrics_, 400, 300, {true, false, true});
  EXPECT_EQ(f.Client, (TLayoutRect{4, 30, 396, 296}));
  EXPECT_EQ(f.CloseButton, (TLayoutRect{350, 6, 394, 26}));
  EXPECT_EQ(f.MinButton, (TLayoutRect{297, 6, 323, 26}));
  EXPECT_EQ(f.MaxButton, TLayoutRect{});
  EXPECT_EQ(f.CaptionText.Right, 293);
}

// With resizing on, points on the outer pixels hit the sizing edges and corners. With it off, the
// same points fall to the caption or the client.
TEST_F(SkinFrameTest, HitTestTellsThePartsApart) {
  const TSkinFrame f = TSkinFrame::Compute(config_, metrics_, 400, 300, {true, false, true});
  struct Case { int x, y; bool resize; TSkinHit hit; };
  const Case cases[] = {
      {200, 100, true, TSkinHit::Client},     {200, 15, true, TSkinHit::Caption},
      {360, 15, true, TSkinHit::CloseButton}, {300, 15, true, TSkinHit::MinButton},
      {0, 0, true, TSkinHit::TopLeft},        {399, 299, true, TSkinHit::BottomRight},
      {1, 150, true, TSkinHit::Left},         {398, 150, true, TSkinHit::Right},
      {200, 1, true, TSkinHit::Top},          {200, 298, true, TSkinHit::Bottom},
      {200, 1, false, TSkinHit::Caption},     {1, 150, false, TSkinHit::Client},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(f.HitTest(c.x, c.y, 400, 300, c.resize)), static_cast<int>(c.hit))
        << c.x << "," << c.y;
}

// The mask is indexed row * width + x, so index 20 is (0,1). Cut pixels become rectangles with
// exclusive right and bottom edges, on the window's own coordinates. The picture's right column 19
// lands at window x 400 - 20 + 19 = 399. Runs come row by row, left before right.
TEST_F(SkinFrameTest, CornersAreCutWhereTheCaptionIsTransparent) {
  // A caption frame 20 wide whose two top corner pixels are transparent.
  TPixelMask caption{20, 30, std::vector<bool>(20 * 30, false)};
  caption.Cut[0] = caption.Cut[1] = caption.Cut[20] = true;  // (0,0) (1,0) (0,1)
  caption.Cut[19] = true;                                     // (19,0)
  config_.LeftCaptionWidth = 5;
  config_.RightCaptionWidth = 5;
  const auto runs = SkinCutouts(config_, caption, TPixelMask{}, 400, 300);
  EXPECT_EQ(runs, (std::vector<TLayoutRect>{{0, 0, 2, 1}, {399, 0, 400, 1}, {0, 1, 1, 2}}));
}

// The platform and minor number separate the first three values. Among the others the product type
// matters: 5.2 maps to osWinXP with type 1 but to osWin2003 with type 3. 6.2 and 10.0 fall to
// osOther.
TEST(OSVersionTest, VersionsMapToTheirNames) {
  struct Case { unsigned platform, major, minor, type; TOSVersion os; };
  const Case cases[] = {
      {1, 4, 0, 1, osWin95},   {1, 4, 10, 1, osWin98},   {1, 4, 90, 1, osWinMe},
      {2, 3, 51, 1, osWinNT351}, {2, 4, 0, 1, osWinNT40}, {2, 5, 0, 1, osWin2000},
      {2, 5, 1, 1, osWinXP},   {2, 5, 2, 1, osWinXP},    {2, 5, 2, 3, osWin2003},
      {2, 6, 0, 1, osWinVista}, {2, 6, 0, 3, osWinServer2008}, {2, 6, 1, 1, osWin7},
      {2, 6, 1, 2, osWinServer2008R2}, {2, 6, 2, 1, osOther}, {2, 10, 0, 1, osOther},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OSVersionFrom(c.platform, c.major, c.minor, static_cast<std::uint8_t>(c.type)), c.os)
        << c.major << "." << c.minor;
}

}  // namespace
