/*
 * Tests the window base class: binding objects to handles, ownership of children, exceptions
 * thrown in handlers, click detection, aligning children, labels and tab order. Probe derives from
 * TWindow and overrides the create, destroy and click hooks, so tests can count them and make a
 * click throw. A last test, outside the fixture, runs three GDI+ sessions one after another to
 * check that cached fonts belong to a single session.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Drawing.h"
#include "Font.h"
#include "GdiplusSession.h"
#include "PNGButton.h"
#include "POLabel.h"
#include "POPaintBox.h"
#include "PromptRecorder.h"
#include "Window.h"
#include "WindowDriver.h"

namespace {

class WindowTest : public ::testing::Test, protected WindowTestBase {};

// Counts its lifetime events and can fail inside a message.
class Probe : public TWindow {
 public:
  // destroyed points to a counter that several probes can share, and each destructor raises it;
  // null means nothing is counted.
  explicit Probe(int* destroyed = nullptr) : destroyed_(destroyed) {}
  ~Probe() override {
    if (destroyed_) ++*destroyed_;
  }
  int created = 0;
  int gone = 0;
  bool throwOnClick = false;

 protected:
  void CreateWnd() override { ++created; }
  void DestroyWnd() override { ++gone; }
  // The throw comes before the base call, so no OnClick runs when throwOnClick is set.
  void Click() override {
    if (throwOnClick) throw std::runtime_error("click failed");
    TWindow::Click();
  }

 private:
  int* destroyed_;
};

TEST_F(WindowTest, ObjectIsBoundFromCreationToDestruction) {
  auto* probe = host_->Make<Probe>();
  HWND hwnd = probe->Handle();
  ASSERT_TRUE(IsWindow(hwnd));
  // FromHandle maps the handle back to this very object.
  EXPECT_EQ(TWindow::FromHandle(hwnd), probe);
  EXPECT_EQ(GetParent(hwnd), host_->Handle());
  EXPECT_EQ(probe->created, 1);
  EXPECT_EQ(probe->Parent(), host_.get());

  // Destroyed from outside: the object stays and forgets the handle.
  DestroyWindow(hwnd);
  // The handle becomes null and DestroyWnd runs once; looking up the dead handle then gives
  // nullptr.
  EXPECT_EQ(probe->Handle(), nullptr);
  EXPECT_EQ(probe->gone, 1);
  EXPECT_EQ(TWindow::FromHandle(hwnd), nullptr);
}

TEST_F(WindowTest, ParentOwnsItsChildrenAndFreesThemWithItsWindow) {
  int destroyed = 0;
  auto* panel = host_->Make<Probe>(&destroyed);
  auto* inner = panel->Make<Probe>(&destroyed);
  HWND innerHwnd = inner->Handle();
  ASSERT_EQ(host_->Controls().size(), 1u);
  ASSERT_EQ(panel->Controls().size(), 1u);

  // Freeing the panel destroys the panel and its child: two destructors run, the inner window is
  // gone and the host's control list is empty.
  host_->FreeChild(panel);
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(IsWindow(innerHwnd));
  EXPECT_TRUE(host_->Controls().empty());
}

TEST_F(WindowTest, ExceptionInAHandlerStaysInsideTheWindowProcedure) {
  PromptRecorder prompts;
  auto* probe = host_->Make<Probe>();
  probe->SetBounds(0, 0, 50, 20);
  probe->throwOnClick = true;
  ClickAt(*probe, 5, 5);  // would end the test program if it escaped
  // The failure comes out as one prompt, caught by PromptRecorder, whose text carries the
  // exception's message.
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_NE(prompts.Asked()[0].text.find("click failed"), std::string::npos);
}

TEST_F(WindowTest, ClickNeedsPressAndReleaseInsideTheWindow) {
  auto* probe = host_->Make<Probe>();
  probe->SetBounds(10, 10, 50, 20);
  int clicks = 0;
  probe->OnClick = [&](TWindow&) { ++clicks; };
  ClickAt(*probe, 5, 5);
  EXPECT_EQ(clicks, 1);
  MouseDownAt(*probe, 5, 5);
  // x 70 lies beyond the 50-pixel width, so the press ends without a click.
  MouseUpAt(*probe, 70, 5);  // released outside
  EXPECT_EQ(clicks, 1);
  // A release with no press before it is not a click either.
  MouseUpAt(*probe, 5, 5);  // release without a press
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, AlignedChildrenShareTheClientArea) {
  auto* top = host_->Make<Probe>();
  top->SetHeight(96);
  top->SetAlign(alTop);
  auto* bottom = host_->Make<Probe>();
  bottom->SetHeight(41);
  bottom->SetAlign(alBottom);
  auto* left = host_->Make<Probe>();
  left->SetWidth(248);
  left->SetAlign(alLeft);
  auto* client = host_->Make<Probe>();
  client->SetAlign(alClient);
  const int w = host_->ClientWidth();
  const int h = host_->ClientHeight();
  // Top and bottom each take the full width, so left and client share the height between them. The
  // client starts at x 248 and y 96 and is h - 96 - 41 tall.
  EXPECT_EQ(client->Left(), 248);
  EXPECT_EQ(client->Top(), 96);
  EXPECT_EQ(client->Width(), w - 248);
  EXPECT_EQ(client->Height(), h - 96 - 41);
  EXPECT_EQ(bottom->Top(), h - 41);

  // Resizing the parent lays them out again; a hidden child gives its room back.
  host_->SetSize(host_->Width() + 100, host_->Height());
  EXPECT_EQ(client->Width(), host_->ClientWidth() - 248);
  // Hiding left hands its 248 pixels to the client, which then starts at 0.
  left->Hide();
  EXPECT_EQ(client->Left(), 0);
}

TEST_F(WindowTest, TransparentLabelShowsItsParentsColour) {
  auto* panel = host_->Make<TWindow>();
  panel->SetBounds(0, 0, 200, 100);
  panel->SetColor(0xC0C8DB);
  auto* label = panel->Make<TPOLabel>();
  label->SetBounds(20, 20, 100, 20);
  label->SetCaption("x");
  // Near the top-right corner, clear of the one-letter caption, the pixel shows the background,
  // which is the panel's colour while the label is transparent.
  EXPECT_EQ(RenderedPixel(*label, label->Width() - 2, 1), 0xC0C8DBu);
  label->SetTransparent(false);
  label->SetColor(0xFFFFFF);
  EXPECT_EQ(RenderedPixel(*label, label->Width() - 2, 1), 0xFFFFFFu);
}

TEST_F(WindowTest, AutoSizedLabelFollowsItsText) {
  auto* label = host_->Make<TPOLabel>();
  label->SetCaption("Short");
  const int shortWidth = label->Width();
  // With auto-size, the longer caption widens the label by more than double, and a bigger font
  // raises its height past 20.
  label->SetCaption("A considerably longer caption");
  EXPECT_GT(label->Width(), shortWidth * 2);
  TFont big = label->Font();
  big.Size = 18;
  label->SetFont(big);
  EXPECT_GT(label->Height(), 20);
}

TEST_F(WindowTest, TabMovesAmongTheControlsOfNestedContainers) {
  auto* first = host_->Make<TPNGButton>();
  auto* box = host_->Make<TPOPaintBox>();
  box->SetBounds(0, 40, 300, 100);
  auto* inner = box->Make<TPNGButton>();
  auto* label = box->Make<TPOLabel>();  // not a stop
  (void)label;
  first->SetFocus();
  // Tab crosses into the paint box's child and skips the label there.
  PressKey(*first, VK_TAB);
  EXPECT_TRUE(inner->Focused());
  PressKey(*inner, VK_TAB);  // past the last stop: back to the first
  EXPECT_TRUE(first->Focused());
}

}  // namespace

// Fonts are kept between paints; a GDI+ session that ended must take its
// fonts with it, or the next session draws with freed objects.
TEST(FontCache, EachGdiplusSessionMeasuresWithItsOwnFonts) {
  // With three rounds, at least two sessions start after an earlier one has ended.
  for (int session = 0; session < 3; ++session) {
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Started());
    const TFont font = DialogFont(10);
    // Within a session, DialogFont(10) gives the same cached GDI+ font, compared by address, while
    // the bold variant is a separate one.
    EXPECT_EQ(&font.GdipFont(), &DialogFont(10).GdipFont()) << "made again within a session";
    EXPECT_NE(&font.GdipFont(), &font.WithBold(true).GdipFont());
    const SIZE size = MeasureText("Korvane", font);
    // A measured size of at least 21 by 9 shows the font is live in this session.
    EXPECT_GT(size.cx, 20) << "session " << session;
    EXPECT_GT(size.cy, 8) << "session " << session;
  }
}
