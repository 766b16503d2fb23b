/*
 * Tests the check box: toggling by click, Space and setter, drawing in chosen colours, and a
 * select-all box linked to five others. Every change of Checked, whether from input or from
 * SetChecked, raises OnClick. That is why the linked boxes need a guard to stop one handler's
 * update from re-entering the other.
 */
#include <gtest/gtest.h>

#include <array>

#include "POCheckBox.h"
#include "WindowDriver.h"

namespace {

class POCheckBoxTest : public ::testing::Test, protected WindowTestBase {};

TEST_F(POCheckBoxTest, ClickSpaceAndSetterToggleAndReport) {
  auto* box = host_->Make<TPOCheckBox>();
  box->SetCaption("Start with Windows");
  int clicks = 0;
  box->OnClick = [&](TWindow&) { ++clicks; };
  // A click on the caption, at the far right, toggles just as a click on the mark does.
  ClickAt(*box, box->Width() - 3, 5);  // on the caption
  EXPECT_TRUE(box->Checked());
  PressKey(*box, VK_SPACE);
  EXPECT_FALSE(box->Checked());
  box->SetChecked(true);
  box->SetChecked(true);  // no change, no event
  // Three events: the click, Space, and the first SetChecked(true), which changed the state back.
  EXPECT_EQ(clicks, 3);
  box->SetEnabled(false);
  ClickAt(*box, 3, 5);
  // While disabled, a click neither toggles the box nor raises OnClick.
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 3);
}

TEST_F(POCheckBoxTest, CheckMarkAndColoursAreDrawn) {
  auto* box = host_->Make<TPOCheckBox>();
  box->SetSlotColor(TPOCheckBox::csBox, 0xFFFFFF);
  box->SetCheckColor(0xFF0000);
  auto unchecked = box->RenderToBitmap();
  box->SetChecked(true);
  auto checked = box->RenderToBitmap();
  EXPECT_GT(DifferentPixels(*unchecked, *checked), 5);
  const int mid = box->Height() / 2;
  // At x 6 on the middle row, the unchecked rendering shows the box fill, the white set for csBox.
  EXPECT_EQ(PixelAt(*unchecked, 6, mid), 0xFFFFFFu);  // inside the box
}

// A "select all" box over five boxes, linked as the scanner page links its
// kinds: each side updates the other without the updates echoing back.
class LinkedBoxes {
 public:
  explicit LinkedBoxes(TWindow& host) {
    all = host.Make<TPOCheckBox>();
    all->SetCaption("All");
    all->OnClick = [this](TWindow&) {
      // updating is raised while one side sets the other. Each SetChecked raises the other side's
      // OnClick, so without this guard the two handlers would keep calling each other.
      if (updating) return;
      updating = true;
      for (TPOCheckBox* b : kinds) b->SetChecked(all->Checked());
      updating = false;
    };
    for (size_t i = 0; i < kinds.size(); ++i) {
      kinds[i] = host.Make<TPOCheckBox>();
      kinds[i]->SetTop(20 * static_cast<int>(i + 1));
      kinds[i]->OnClick = [this](TWindow&) {
        // This counts before the guard, so it includes updates made by the select-all handler: one
        // click on all gives 5.
        ++kindEvents;
        if (updating) return;
        updating = true;
        bool every = true;
        for (TPOCheckBox* b : kinds) every = every && b->Checked();
        all->SetChecked(every);
        updating = false;
      };
    }
  }
  TPOCheckBox* all = nullptr;
  std::array<TPOCheckBox*, 5> kinds{};
  bool updating = false;
  int kindEvents = 0;
};

TEST_F(POCheckBoxTest, SelectAllPropagatesBothWays) {
  LinkedBoxes boxes(*host_);
  ClickAt(*boxes.all, 3, 5);
  for (TPOCheckBox* b : boxes.kinds) EXPECT_TRUE(b->Checked());
  EXPECT_EQ(boxes.kindEvents, 5);

  // Unchecking one kind unchecks all. All's own handler then returns because updating is set, so
  // the other four keep their marks.
  ClickAt(*boxes.kinds[2], 3, 5);
  EXPECT_FALSE(boxes.kinds[2]->Checked());
  EXPECT_FALSE(boxes.all->Checked());
  EXPECT_TRUE(boxes.kinds[0]->Checked());  // the others keep their marks

  // Rechecking the same box makes every kind checked again, so all follows.
  ClickAt(*boxes.kinds[2], 3, 5);
  EXPECT_TRUE(boxes.all->Checked());
}

}  // namespace
