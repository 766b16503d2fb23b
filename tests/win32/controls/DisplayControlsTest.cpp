/*
 * Window tests of the custom display controls, built on WindowTestBase's host_. They check the
 * progress bar's fill width and its drawn pixels, a notebook showing one page at a time, a paint
 * box drawing over its parent's colour, and a link label reacting to hover, click, Return and
 * being disabled.
 */
#include <gtest/gtest.h>

#include "PONotebook.h"
#include "POLinkLabel.h"
#include "POPaintBox.h"
#include "POProgressBar.h"
#include "WindowDriver.h"

namespace {

// The protected base gives the tests host_ and the mouse, key and pixel helpers.
class DisplayControlsTest : public ::testing::Test, protected WindowTestBase {};

TEST_F(DisplayControlsTest, ProgressFillGrowsFromTheLeftInsideTheBar) {
  auto* bar = host_->Make<TPOProgressBar>();
  bar->LoadPictures("ScanProcessBG", "ScanProcess");
  bar->SetBounds(0, 0, 563, 22);
  struct Case { int position; int fill; };
  // Positions are clamped to 0..100, and the fill reaches 561 of the 563 pixels. At 50 the width
  // is 561 × 50 / 100 = 280.5, which rounds to 281.
  for (const Case& c : {Case{0, 0}, Case{50, 281}, Case{100, 561}, Case{150, 561}, Case{-5, 0}}) {
    bar->SetPosition(c.position);
    EXPECT_EQ(bar->FillWidth(), c.fill) << c.position;
  }
  bar->SetPosition(0);
  auto empty = bar->RenderToBitmap();
  bar->SetPosition(50);
  auto half = bar->RenderToBitmap();
  EXPECT_NE(PixelAt(*half, 100, 11), PixelAt(*empty, 100, 11));  // filled part
  EXPECT_EQ(PixelAt(*half, 400, 11), PixelAt(*empty, 400, 11));  // beyond the fill
  // x = 0 stays unchanged because the fill starts inside the bar's frame.
  EXPECT_EQ(PixelAt(*half, 0, 11), PixelAt(*empty, 0, 11));      // the frame pixel stays
}

TEST_F(DisplayControlsTest, NotebookShowsOnePageAtATime) {
  auto* book = host_->Make<TPONotebook>();
  book->SetBounds(0, 0, 300, 200);
  for (const char* name : {"init", "Scaning", "NoResult", "HaveProblem"}) book->AddPage(name);
  EXPECT_EQ(book->ActivePage(), "init");
  int changes = 0;
  book->OnPageChanged = [&](TWindow&) { ++changes; };
  EXPECT_TRUE(book->SetActivePage("HaveProblem"));
  // An unknown page name returns false and keeps the current page, so `changes` counts only the
  // real switch.
  EXPECT_FALSE(book->SetActivePage("Search"));
  EXPECT_EQ(book->ActivePage(), "HaveProblem");
  EXPECT_EQ(changes, 1);
  // Only index 3, HaveProblem, is visible.
  for (int i = 0; i < book->PageCount(); ++i) EXPECT_EQ(book->Page(i)->Visible(), i == 3) << i;
  EXPECT_EQ(book->Page("HaveProblem")->Width(), 300);  // fills the notebook
}

TEST_F(DisplayControlsTest, PaintBoxPaintsThroughItsHandlerOverItsParent) {
  auto* panel = host_->Make<TWindow>();
  panel->SetBounds(0, 0, 100, 100);
  panel->SetColor(0xB6D0EB);
  auto* box = panel->Make<TPOPaintBox>();
  box->SetBounds(10, 10, 50, 50);
  box->OnPaint = [](TWindow&, Gdiplus::Graphics& g) { FillRect(g, ToRectF(0, 0, 10, 10), 0x008000); };
  auto bitmap = box->RenderToBitmap();
  EXPECT_EQ(PixelAt(*bitmap, 5, 5), 0x008000u);
  // (30,30) lies outside the handler's square and shows the parent's colour, because the box
  // paints nothing there itself.
  EXPECT_EQ(PixelAt(*bitmap, 30, 30), 0xB6D0EBu);
}

TEST_F(DisplayControlsTest, LinkLabelHighlightsAndFollowsByKeyboard) {
  auto* link = host_->Make<TPOLinkLabel>();
  link->SetCaption("View the report");
  int clicks = 0;
  link->OnClick = [&](TWindow&) { ++clicks; };
  auto normal = link->RenderToBitmap();
  MouseMoveTo(*link, 3, 3);
  // Hovering changes at least one pixel of the rendering.
  EXPECT_GT(DifferentPixels(*normal, *link->RenderToBitmap()), 0);
  ClickAt(*link, 3, 3);
  // Return counts as a click, just as the mouse click does.
  PressKey(*link, VK_RETURN);
  EXPECT_EQ(clicks, 2);
  link->SetEnabled(false);
  // A disabled link ignores clicks.
  ClickAt(*link, 3, 3);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
