/*
 * Keeps a position clamped into the range and derives the fill width from it. Paint draws the
 * background and then the fill. Each part is drawn from its picture when one is set, otherwise as
 * a plain rounded shape.
 */
#include "POProgressBar.h"

#include <algorithm>
#include <cmath>

#include "Drawing.h"

TPOProgressBar::TPOProgressBar() {
  SetTransparent(true);
  SetSize(150, 8);
}

void TPOProgressBar::LoadPictures(const std::string& background, const std::string& fill) {
  SetPictures(LoadSharedPicture(background), LoadSharedPicture(fill));
}

void TPOProgressBar::SetPictures(TPicture background, TPicture fill) {
  FBackground = std::move(background);
  FFill = std::move(fill);
  Invalidate();
}

void TPOProgressBar::SetRange(int min, int max) {
  FMin = min;
  // A maximum below the minimum collapses the range to the minimum alone.
  FMax = std::max(min, max);
  FPosition = std::clamp(FPosition, FMin, FMax);
  Invalidate();
}

void TPOProgressBar::SetPosition(int position) {
  position = std::clamp(position, FMin, FMax);
  if (position == FPosition) return;
  FPosition = position;
  Invalidate();
}

double TPOProgressBar::Fraction() const {
  // An empty range counts as no progress, avoiding a division by zero.
  return FMax > FMin ? static_cast<double>(FPosition - FMin) / (FMax - FMin) : 0.0;
}

int TPOProgressBar::FillWidth() const {
  // The fill has 2 px less room than the bar. At width 150 and position 50 of 0..100, 148 × 0.5
  // gives 74 px.
  return static_cast<int>(std::lround(std::max(ClientWidth() - 2, 0) * Fraction()));
}

void TPOProgressBar::Paint(Gdiplus::Graphics& canvas) {
  const int w = ClientWidth();
  const int h = ClientHeight();
  const int fill = FillWidth();
  if (FBackground)
    DrawPictureStretched(canvas, FBackground.get(), ToRectF(0, 0, w, h));
  else
    FillRoundRect(canvas, ToRectF(0, 0, w, h), h / 2.0f, 0xE1E6EE);
  // At zero progress only the background is drawn.
  if (fill <= 0) return;
  if (FFill)
    DrawPictureStretched(canvas, FFill.get(), ToRectF(1, 1, fill, h - 2));
  else
    FillRoundRect(canvas, ToRectF(1, 1, fill, h - 2), (h - 2) / 2.0f, 0x58A218);
}
