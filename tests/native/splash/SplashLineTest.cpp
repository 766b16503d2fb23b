/*
 * Tests the splash line formatter and the small HTML run parser that reads such lines back. The
 * first test pins FormatSplashLine's template byte for byte. The parametrised cases feed its
 * output or hand-written markup through ParseHtmlRuns with an 8-point grey base style and compare
 * the resulting text, image and line-break runs. PrintTo lets gtest show runs readably when a
 * comparison fails.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "HtmlRuns.h"
#include "SplashLine.h"

// Readable failures: the runs as text.
void PrintTo(const THtmlRun& run, std::ostream* os) {
  // Prints only the fields that matter for each kind; the colour goes out in hex, and std::dec
  // restores the stream for later output.
  switch (run.Kind) {
    case THtmlRunKind::Text:
      *os << "text \"" << run.Text << "\" bold=" << run.Style.Bold << " size=" << run.Style.Size << " color=#"
          << std::hex << run.Style.Color << std::dec;
      break;
    case THtmlRunKind::Image:
      *os << "image " << run.ImageIndex;
      break;
    case THtmlRunKind::LineBreak:
      *os << "<br>";
      break;
  }
}

namespace {

// Leaves Kind at its default, which these cases take as a text run; Image and Break set theirs
// explicitly.
THtmlRun Text(std::string text, bool bold, float size, std::uint32_t color) {
  THtmlRun run;
  run.Text = std::move(text);
  run.Style = {bold, size, color};
  return run;
}

THtmlRun Image(int index) {
  THtmlRun run;
  run.Kind = THtmlRunKind::Image;
  run.ImageIndex = index;
  return run;
}

THtmlRun Break() {
  THtmlRun run;
  run.Kind = THtmlRunKind::LineBreak;
  return run;
}

// The template is used exactly as written, including the doubled quote after the colour attribute.
// The title is not escaped, so "a<b & c" appears raw inside the FONT element.
TEST(SplashLineTest, FillsTheTemplateAsItStands) {
  EXPECT_EQ(FormatSplashLine(-1, "#000000", "Checking for a new version of Korvane..."),
            "<IMG src=\"-1\"><B><FONT size=\"9\" color=\"#000000\"\">Checking for a new version of "
            "Korvane...</FONT></B><br>");
  EXPECT_EQ(FormatSplashLine(3, "#A45302", "a<b & c"),
            "<IMG src=\"3\"><B><FONT size=\"9\" color=\"#A45302\"\">a<b & c</FONT></B><br>");
}

struct TLineCase {
  const char* Name;
  std::string Markup;
  std::vector<THtmlRun> Runs;
};

// Base style of every case: regular 8-point grey.
constexpr THtmlStyle kBase{false, 8, 0x444444};

// A formatted splash line reads back as a bold 9-point run in the given colour followed by a
// break, and an index below zero gives no image run. A malformed colour becomes black, a bad size
// keeps the current size, and a huge one is capped at 72. Unclosed tags last to the end. Closing
// an outer tag also ends the inner ones, and stray closing tags are ignored. Adjacent text merges
// into one run, as in "ab", and CR and LF each become a space, so "a\r\nb" gives "a  b".
const TLineCase kCases[] = {
    {"splash line",
     FormatSplashLine(-1, "#A45302", "Downloading DLLs Update......"),
     {Text("Downloading DLLs Update......", true, 9, 0xA45302), Break()}},
    {"image index kept",
     FormatSplashLine(2, "#000000", "Ready"),
     {Image(2), Text("Ready", true, 9, 0), Break()}},
    {"title with a lone less-than",
     FormatSplashLine(-1, "#000000", "1 < 2"),
     {Text("1 < 2", true, 9, 0), Break()}},
    {"title with less-than before the closing tag",
     FormatSplashLine(-1, "#000000", "x<y"),
     {Text("x<y", true, 9, 0), Break()}},
    {"title that is only a less-than",
     FormatSplashLine(-1, "#000000", "<"),
     {Text("<", true, 9, 0), Break()}},
    {"title with greater-than",
     FormatSplashLine(-1, "#000000", "a > b"),
     {Text("a > b", true, 9, 0), Break()}},
    {"bad colour falls back to black", FormatSplashLine(-1, "red", "t"), {Text("t", true, 9, 0), Break()}},
    {"short colour falls back to black", "<FONT color=\"#12345\">t", {Text("t", false, 8, 0)}},
    {"lower-case hex colour", "<font COLOR='#a0b0c0'>t</font>", {Text("t", false, 8, 0xA0B0C0)}},
    {"empty colour falls back to black", "<FONT color=\"\"\">t", {Text("t", false, 8, 0)}},
    {"bad size keeps the size", "<FONT size=\"big\">t", {Text("t", false, 8, 0x444444)}},
    {"absurd size is bounded", "<FONT size=\"100000\">t", {Text("t", false, 72, 0x444444)}},
    {"unquoted attributes", "<FONT size=12 color=#010203>t", {Text("t", false, 12, 0x010203)}},
    {"unclosed tags run to the end",
     "a<B>b<FONT size=\"9\">c",
     {Text("a", false, 8, 0x444444), Text("b", true, 8, 0x444444), Text("c", true, 9, 0x444444)}},
    {"closing tags restore the outer style",
     "<B>a<FONT color=\"#FF0000\">b</FONT>c</B>d",
     {Text("a", true, 8, 0x444444), Text("b", true, 8, 0xFF0000), Text("c", true, 8, 0x444444),
      Text("d", false, 8, 0x444444)}},
    {"closing an outer tag ends the inner ones",
     "<B><FONT size=\"9\">a</B>b",
     {Text("a", true, 9, 0x444444), Text("b", false, 8, 0x444444)}},
    {"stray closing tag is ignored", "a</B></FONT>b", {Text("ab", false, 8, 0x444444)}},
    {"unknown tags are skipped",
     "<I>a</I><SPAN class=\"x\">b</SPAN><!-- c -->",
     {Text("ab", false, 8, 0x444444)}},
    {"entities", "&amp;&lt;&gt;&quot;&#65;&#x42;", {Text("&<>\"AB", false, 8, 0x444444)}},
    {"unknown or broken entities stay text",
     "&copy; & &amp &#xZZ;",
     {Text("&copy; & &amp &#xZZ;", false, 8, 0x444444)}},
    {"unfinished tag is text", "a <FONT size=\"9\"", {Text("a <FONT size=\"9\"", false, 8, 0x444444)}},
    {"line breaks of either form",
     "a<br>b<BR/>",
     {Text("a", false, 8, 0x444444), Break(), Text("b", false, 8, 0x444444), Break()}},
    {"negative, bad or huge image gives no run",
     "<IMG src=\"-1\"><IMG src=\"x\"><IMG src=\"99999999999\"><IMG>",
     {}},
    {"line ends in text are spaces", "a\r\nb", {Text("a  b", false, 8, 0x444444)}},
    {"utf-8 passes through", "K\xC3\xB6rvane", {Text("K\xC3\xB6rvane", false, 8, 0x444444)}},
    {"empty", "", {}},
};

// Each element of kCases becomes one test instance.
class HtmlRunsTest : public ::testing::TestWithParam<TLineCase> {};

TEST_P(HtmlRunsTest, Parses) {
  const TLineCase& c = GetParam();
  EXPECT_EQ(ParseHtmlRuns(c.Markup, kBase), c.Runs) << c.Markup;
}

// gtest only accepts letters, digits and underscores in parameter names, so every other character
// becomes an underscore: "bad colour falls back to black" becomes
// "bad_colour_falls_back_to_black". The case names are distinct, so the generated names are too.
INSTANTIATE_TEST_SUITE_P(Cases, HtmlRunsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TLineCase>& info) {
                           std::string name;
                           for (const char* p = info.param.Name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
