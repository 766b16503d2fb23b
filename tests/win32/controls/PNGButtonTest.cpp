/*
 * Checks the picture button: it loads normal, over and down pictures by name, takes their size,
 * changes its look with the pointer and the mouse button, and reports clicks from both mouse and
 * keyboard. SetUp builds one button per test and counts OnClick into clicks_. The tests compare
 * renderings by counting the pixels that differ, not by matching exact images.
 */
#include <gtest/gtest.h>

#include "PNGButton.h"
#include "WindowDriver.h"

namespace {

class PNGButtonTest : public ::testing::Test, protected WindowTestBase {
 protected:
  void SetUp() override {
    button_ = host_->Make<TPNGButton>();
    button_->LoadPictures("NormalButton");
    button_->SetCaption("Scan");
    button_->SetLeft(20);
    button_->OnClick = [this](TWindow&) { ++clicks_; };
  }
  TPNGButton* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(PNGButtonTest, TakesTheSizeOfItsPicture) {
  ASSERT_TRUE(button_->ImageNormal());
  ASSERT_TRUE(button_->ImageOver());
  ASSERT_TRUE(button_->ImageDown());
  // The 104 by 30 size comes from the loaded picture; SetUp sets only Left.
  EXPECT_EQ(button_->Width(), 104);
  EXPECT_EQ(button_->Height(), 30);
}

TEST_F(PNGButtonTest, PointerAndPressChangeTheLook) {
  auto normal = button_->RenderToBitmap();
  EXPECT_EQ(button_->State(), TPNGButtonState::Normal);

  MouseMoveTo(*button_, 50, 15);
  EXPECT_EQ(button_->State(), TPNGButtonState::Over);
  auto over = button_->RenderToBitmap();
  EXPECT_GT(DifferentPixels(*normal, *over), 100);

  MouseDownAt(*button_, 50, 15);
  EXPECT_EQ(button_->State(), TPNGButtonState::Down);
  auto down = button_->RenderToBitmap();
  EXPECT_GT(DifferentPixels(*over, *down), 100);

  // Dragged off while pressed: over look, and no click on release there.
  MouseMoveTo(*button_, 200, 15, MK_LBUTTON);
  EXPECT_EQ(button_->State(), TPNGButtonState::Over);
  MouseUpAt(*button_, 200, 15);
  EXPECT_EQ(clicks_, 0);

  MouseLeave(*button_);
  EXPECT_EQ(button_->State(), TPNGButtonState::Normal);
  // The press gave it the focus, which frames it; without the focus it looks as before.
  EXPECT_TRUE(button_->Focused());
  EXPECT_GT(DifferentPixels(*normal, *button_->RenderToBitmap()), 0);
  // Moving the focus to the host window removes the focus frame, so the rendering matches the
  // first one pixel for pixel.
  SetFocus(host_->Handle());
  EXPECT_EQ(DifferentPixels(*normal, *button_->RenderToBitmap()), 0);
}

TEST_F(PNGButtonTest, ClickAndKeyboardFireOnce) {
  ClickAt(*button_, 10, 10);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(button_->State(), TPNGButtonState::Over);
  PressKey(*button_, VK_SPACE);
  PressKey(*button_, VK_RETURN);
  // Space and Return each count as one click, so 1 + 2 = 3; a letter key counts as none.
  EXPECT_EQ(clicks_, 3);
  PressKey(*button_, 'A');
  EXPECT_EQ(clicks_, 3);
}

TEST_F(PNGButtonTest, DisabledButtonIgnoresInputAndLooksFaded) {
  auto normal = button_->RenderToBitmap();
  button_->SetEnabled(false);
  EXPECT_EQ(button_->State(), TPNGButtonState::Disabled);
  ClickAt(*button_, 10, 10);
  PressKey(*button_, VK_SPACE);
  EXPECT_EQ(clicks_, 0);
  EXPECT_GT(DifferentPixels(*normal, *button_->RenderToBitmap()), 100);
  // Enabling the button again restores input, so this click is the first one counted.
  button_->SetEnabled(true);
  ClickAt(*button_, 10, 10);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(PNGButtonTest, CaptionIsDrawnOverThePicture) {
  auto withCaption = button_->RenderToBitmap();
  button_->SetCaption("");
  // Only the caption changes between the two renderings, so more than 20 changed pixels show it is
  // drawn over the picture.
  EXPECT_GT(DifferentPixels(*withCaption, *button_->RenderToBitmap()), 20);
}

TEST_F(PNGButtonTest, MissingPicturesLeaveAWorkingButton) {
  auto* plain = host_->Make<TPNGButton>();
  plain->LoadPictures("NoSuchPicture");
  EXPECT_FALSE(plain->ImageNormal());
  EXPECT_EQ(plain->Width(), 104);  // keeps its size
  int clicks = 0;
  plain->OnClick = [&](TWindow&) { ++clicks; };
  // Without any picture the button still takes mouse input and clicks.
  ClickAt(*plain, 5, 5);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
