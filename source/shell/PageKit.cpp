/*
 * Gives every page the same look: a font derived from the dialog font, picture buttons that call a
 * plain callback, width helpers for buttons whose captions change, and the framed panel paint.
 */
#include "PageKit.h"

#include "Drawing.h"
#include "PNGButton.h"

TFont PageFont(float size, bool bold, TColor color) {
  TFont font = DialogFont(size);
  font.Bold = bold;
  font.Color = color;
  return font;
}

TPNGButton* MakePageButton(TWindow& parent, const std::string& name, const std::string& pictures,
                           std::function<void()> onClick, float fontSize) {
  auto* button = parent.Make<TPNGButton>();
  button->SetName(name);
  button->LoadPictures(pictures);
  button->SetFont(PageFont(fontSize, true, kPageButtonTextColor));
  // The wrapper drops the TWindow sender. An empty function leaves OnClick unset.
  if (onClick) button->OnClick = [onClick = std::move(onClick)](TWindow&) { onClick(); };
  return button;
}

namespace {

constexpr int kButtonCaps = 8;      // the pictures' rounded ends
constexpr int kButtonPadding = 12;  // beside the caption

}  // namespace

void WidenPageButtons(std::initializer_list<TPNGButton*> buttons) {
  for (TPNGButton* button : buttons) button->SetWidenCaps(kButtonCaps);
}

void FitPageButtonsToCaptions(std::initializer_list<TPNGButton*> buttons) {
  // Call this after the captions are set, because the width comes from the current caption plus 12
  // pixels of padding.
  for (TPNGButton* button : buttons) button->SetWidth(button->WidthForCaption(kButtonPadding));
}

void PaintPagePanel(Gdiplus::Graphics& canvas, const TWindow& box) {
  const Gdiplus::RectF all = ToRectF(0, 0, box.ClientWidth(), box.ClientHeight());
  // The frame colour fills the corners outside the rounded rectangle. White fills the inside, and
  // the border is drawn over both.
  FillRect(canvas, all, kPageFrameColor);
  FillRoundRect(canvas, all, 5, clWhite);
  FrameRoundRect(canvas, all, 5, kPageFrameColor);
}
