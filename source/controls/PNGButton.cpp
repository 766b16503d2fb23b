/*
 * Draws a picture button whose look comes from State(): the enabled flag, the press tracked by the
 * mouse handlers in FPressed and FPressedInside, and whether the pointer is over the client area.
 * Paint picks the normal, over or down picture from that state, falling back to normal when one is
 * missing, then draws the caption and the focus frame. A mouse press, Space or Enter lead to
 * Click, which a disabled button ignores.
 */
#include "PNGButton.h"

#include <algorithm>

#include "PictureNames.h"

TPNGButton::TPNGButton() {
  SetTransparent(true);
  SetTabStop(true);
  SetCursor(IDC_HAND);
  TFont font = DialogFont(9);
  font.Color = 0x3A3A3A;
  SetFont(font);
  SetSize(104, 30);
}

void TPNGButton::LoadPictures(const std::string& base, bool fitToPicture) {
  const ButtonPictureNames names = ButtonPictures(base);
  FImageNormal = LoadSharedPicture(names.normal);
  FImageDown = LoadSharedPicture(names.down);
  FImageOver = LoadSharedPicture(names.over);
  // Without a normal picture, FitToPicture leaves the size unchanged.
  if (fitToPicture) FitToPicture();
  Invalidate();
}

void TPNGButton::SetImageNormal(TPicture picture) {
  FImageNormal = std::move(picture);
  Invalidate();
}

void TPNGButton::SetImageOver(TPicture picture) {
  FImageOver = std::move(picture);
  Invalidate();
}

void TPNGButton::SetImageDown(TPicture picture) {
  FImageDown = std::move(picture);
  Invalidate();
}

void TPNGButton::FitToPicture() {
  if (FImageNormal)
    SetSize(static_cast<int>(FImageNormal->GetWidth()), static_cast<int>(FImageNormal->GetHeight()));
}

void TPNGButton::SetCaptionAlign(THorzAlign align) {
  FCaptionAlign = align;
  Invalidate();
}

void TPNGButton::SetCaptionLeft(int left) {
  FCaptionLeft = left;
  Invalidate();
}

TPNGButtonState TPNGButton::State() const {
  // The checks run in this order: a disabled button never shows a press, and a press dragged
  // outside the button shows Over, not Down.
  if (!Enabled()) return TPNGButtonState::Disabled;
  if (FPressed && FPressedInside) return TPNGButtonState::Down;
  if (FPressed || MouseInClient()) return TPNGButtonState::Over;
  return TPNGButtonState::Normal;
}

void TPNGButton::Paint(Gdiplus::Graphics& canvas) {
  const TPNGButtonState state = State();
  Gdiplus::Bitmap* picture = FImageNormal.get();
  if (state == TPNGButtonState::Over && FImageOver) picture = FImageOver.get();
  if (state == TPNGButtonState::Down && FImageDown) picture = FImageDown.get();
  const int w = ClientWidth();
  const int h = ClientHeight();
  // A disabled button is never widened; it falls through to the centred, greyed drawing below.
  if (picture && FWidenCaps > 0 && w > static_cast<int>(picture->GetWidth()) &&
      state != TPNGButtonState::Disabled) {
    DrawPictureWidened(canvas, picture, 0, (h - static_cast<int>(picture->GetHeight())) / 2, w, FWidenCaps);
  } else if (picture) {
    // Centred, so a button wider than its picture still looks right.
    const int x = (w - static_cast<int>(picture->GetWidth())) / 2;
    // When the button is narrower than its picture, x goes negative and both sides are cut evenly:
    // a width of 80 and a picture of 104 give x = -12.
    const int y = (h - static_cast<int>(picture->GetHeight())) / 2;
    if (state == TPNGButtonState::Disabled)
      DrawPictureDisabled(canvas, picture, x, y);
    else
      DrawPicture(canvas, picture, x, y);
  }
  if (!Caption().empty()) {
    TFont font = Font();
    if (state == TPNGButtonState::Disabled) font.Color = BlendColor(font.Color, 0xFFFFFF, 0.55f);
    // The shift moves the caption one pixel right and down; its width stays the same.
    const int shift = state == TPNGButtonState::Down && FShiftCaptionWhenDown ? 1 : 0;
    TTextFormat format;
    format.Horz = FCaptionAlign;
    format.Vert = TVertAlign::Center;
    format.Ellipsis = true;
    // A centred caption uses the full width; a left-aligned one starts at CaptionLeft and keeps w
    // - left pixels.
    const int left = FCaptionAlign == THorzAlign::Center ? 0 : FCaptionLeft;
    DrawText(canvas, Caption(), font, ToRectF(left + shift, shift, w - left, h), format);
  }
  // The frame sits 3 pixels inside each edge.
  if (Focused()) DrawFocusFrame(canvas, ToRectF(3, 3, w - 6, h - 6));
}

void TPNGButton::SetWidenCaps(int capWidth) {
  FWidenCaps = capWidth;
  Invalidate();
}

int TPNGButton::WidthForCaption(int padding) const {
  const int picture = FImageNormal ? static_cast<int>(FImageNormal->GetWidth()) : 0;
  if (Caption().empty()) return picture;
  // For example, a caption 60 pixels wide with padding 10 needs 80, but a 104-pixel picture keeps
  // the result at 104.
  return std::max(picture, static_cast<int>(MeasureText(Caption(), Font()).cx) + 2 * padding);
}

void TPNGButton::MouseEnter() {
  TWindow::MouseEnter();
  Invalidate();
}

void TPNGButton::MouseLeave() {
  TWindow::MouseLeave();
  Invalidate();
}

void TPNGButton::MouseMove(TShiftState shift, int x, int y) {
  if (FPressed) {
    const RECT rc = ClientRect();
    const bool inside = PtInRect(&rc, POINT{x, y}) != FALSE;
    // The button is repainted only when the pointer crosses its edge while pressed, not on each
    // move.
    if (inside != FPressedInside) {
      FPressedInside = inside;
      Invalidate();
    }
  }
  TWindow::MouseMove(shift, x, y);
}

void TPNGButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    // Each left press starts inside the button; MouseMove clears FPressedInside when the pointer
    // leaves.
    FPressed = true;
    FPressedInside = true;
    Invalidate();
  }
  TWindow::MouseDown(button, shift, x, y);
}

void TPNGButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && FPressed) {
    FPressed = false;
    Invalidate();
  }
  TWindow::MouseUp(button, shift, x, y);
}

void TPNGButton::KeyDown(WORD& key, TShiftState shift) {
  // The base handler runs first, and a key it clears (sets to 0) no longer clicks.
  TWindow::KeyDown(key, shift);
  if ((key == VK_SPACE || key == VK_RETURN) && Enabled()) {
    key = 0;
    Click();
  }
}

void TPNGButton::Click() {
  // A disabled button also ignores clicks made by the program.
  if (Enabled()) TWindow::Click();
}
