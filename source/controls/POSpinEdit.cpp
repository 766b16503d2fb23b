/*
 * Draws a number box with two arrow halves at the right and takes input from mouse, wheel and
 * keys. All value changes pass through SetValue, which clamps to the range and raises OnChange
 * only when the value differs. Typed digits go into FTyped while FTyping is set, and Text shows
 * them instead of the value. CommitTyped turns them into the value; Step, Home, End, Enter and
 * losing the focus all commit first.
 */
#include "POSpinEdit.h"

#include <algorithm>
#include <windowsx.h>

#include "Drawing.h"

TPOSpinEdit::TPOSpinEdit() {
  SetTabStop(true);
  SetColor(clWhite);
  SetSize(60, 22);
}

std::string TPOSpinEdit::Text() const { return FTyping ? FTyped : std::to_string(FValue); }

void TPOSpinEdit::SetValue(int value) {
  value = std::clamp(value, FMin, FMax);
  // Setting the same value again does not raise OnChange.
  if (value == FValue) return;
  FValue = value;
  Invalidate();
  if (OnChange) OnChange(*this);
}

void TPOSpinEdit::SetRange(int min, int max) {
  FMin = min;
  FMax = std::max(min, max);
  const int clamped = std::clamp(FValue, FMin, FMax);
  // Only a value that falls outside the new range is moved, and that move raises OnChange.
  if (clamped != FValue) SetValue(clamped);
  Invalidate();
}

void TPOSpinEdit::Step(int steps) {
  CommitTyped();
  // Summing in 64 bits keeps large steps from overflowing before the clamp.
  const long long next = static_cast<long long>(FValue) + static_cast<long long>(steps) * FIncrement;
  SetValue(static_cast<int>(std::clamp<long long>(next, FMin, FMax)));
}

void TPOSpinEdit::CommitTyped() {
  if (!FTyping) return;
  FTyping = false;
  Invalidate();
  // If the typing ended with nothing left, the old value is kept.
  if (FTyped.empty()) return;  // everything erased: the value stays
  // FTyped holds at most nine characters, so the result fits in an int.
  const long long typed = std::stoll(FTyped);
  FTyped.clear();
  SetValue(static_cast<int>(std::clamp<long long>(typed, FMin, FMax)));
}

TPOSpinEdit::Part TPOSpinEdit::PartAt(int x, int y) const {
  // Only the rightmost kButtonWidth columns are arrows; at width 60 that is x 43 to 59.
  if (x < ClientWidth() - kButtonWidth || x >= ClientWidth() || y < 0 || y >= ClientHeight()) return None;
  // The upper half is Up and the lower half, including the middle row on odd heights, is Down.
  return y < ClientHeight() / 2 ? Up : Down;
}

void TPOSpinEdit::Paint(Gdiplus::Graphics& canvas) {
  const int w = ClientWidth();
  const int h = ClientHeight();
  const bool enabled = Enabled();
  const TColor border = !enabled ? 0xC8CED8 : Focused() ? 0x5B9BE0 : 0xA9B4C6;
  TFont font = Font();
  if (!enabled) font.Color = 0x8C96A5;
  TTextFormat format;
  format.Vert = TVertAlign::Center;
  DrawText(canvas, Text(), font, ToRectF(5, 0, w - kButtonWidth - 7, h), format);
  // The arrow column.
  const int bx = w - kButtonWidth;
  for (Part part : {Up, Down}) {
    const int top = part == Up ? 1 : h / 2;
    const int bottom = part == Up ? h / 2 : h - 1;
    // Pressed outranks hot; a disabled box shows the plain face.
    const TColor face = !enabled ? 0xF1F3F6 : FPressed == part ? 0xC9D9EE : FHot == part ? 0xE4EDF8 : 0xF1F3F6;
    FillVerticalGradient(canvas, ToRectF(bx, top, kButtonWidth - 1, bottom - top), 0xFFFFFF, face);
    const float cx = bx + (kButtonWidth - 1) / 2.0f;
    const float cy = (top + bottom) / 2.0f;
    const float d = part == Up ? -1.0f : 1.0f;
    // d flips the triangle: with d = -1 the tip points up, with d = 1 it points down.
    const Gdiplus::PointF arrow[] = {{cx - 3.5f, cy - 1.5f * d}, {cx + 3.5f, cy - 1.5f * d}, {cx, cy + 2.0f * d}};
    Gdiplus::SolidBrush brush(GdipColor(enabled ? 0x5E6878 : 0xA9B4C6));
    canvas.FillPolygon(&brush, arrow, 3);
  }
  DrawLine(canvas, bx - 1.0f, 1, bx - 1.0f, h - 1.0f, 0xD5DBE5);
  DrawLine(canvas, static_cast<float>(bx), static_cast<float>(h / 2), w - 1.0f, static_cast<float>(h / 2), 0xD5DBE5);
  FrameRoundRect(canvas, ToRectF(0, 0, w, h), 2.5f, border);
}

void TPOSpinEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && Enabled()) {
    FPressed = PartAt(x, y);
    // Each press steps once; a held button does not repeat.
    if (FPressed == Up) Step(1);
    if (FPressed == Down) Step(-1);
    Invalidate();
  }
  TWindow::MouseDown(button, shift, x, y);
}

void TPOSpinEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && FPressed != None) {
    FPressed = None;
    Invalidate();
  }
  TWindow::MouseUp(button, shift, x, y);
}

void TPOSpinEdit::MouseMove(TShiftState shift, int x, int y) {
  const Part hot = PartAt(x, y);
  if (hot != FHot) {
    FHot = hot;
    Invalidate();
  }
  TWindow::MouseMove(shift, x, y);
}

void TPOSpinEdit::MouseLeave() {
  FHot = None;
  Invalidate();
  TWindow::MouseLeave();
}

void TPOSpinEdit::KeyDown(WORD& key, TShiftState shift) {
  // The base handler runs first; only the keys listed below are handled here.
  TWindow::KeyDown(key, shift);
  switch (key) {
    case VK_UP: Step(1); break;
    case VK_DOWN: Step(-1); break;
    case VK_PRIOR: Step(10); break;
    case VK_NEXT: Step(-10); break;
    case VK_HOME: CommitTyped(); SetValue(FMin); break;
    case VK_END: CommitTyped(); SetValue(FMax); break;
    case VK_RETURN: CommitTyped(); break;
    // Other keys return here so they are not marked handled.
    default: return;
  }
  key = 0;
}

void TPOSpinEdit::KeyPress(wchar_t& key) {
  if (FReadOnly || !Enabled()) return;
  // A digit starts fresh input that replaces the value. Backspace starts from the value's text so
  // it erases its last digit.
  if (!FTyping && (key == VK_BACK || (key >= L'0' && key <= L'9'))) {
    FTyping = true;
    FTyped = key == VK_BACK ? std::to_string(FValue) : std::string();
  }
  if (key == VK_BACK) {
    if (!FTyped.empty()) FTyped.pop_back();
  } else if (key >= L'0' && key <= L'9') {
    // Nine digits always fit the value's type.
    const int limit = FMaxLength > 0 ? std::min(FMaxLength, 9) : 9;
    if (static_cast<int>(FTyped.size()) >= limit) return;
    FTyped.push_back(static_cast<char>(key));
  } else {
    return;
  }
  key = 0;
  Invalidate();
}

void TPOSpinEdit::FocusChanged(bool focused) {
  // Leaving the box commits what was typed before the focus change is reported.
  if (!focused) CommitTyped();
  TWindow::FocusChanged(focused);
}

LRESULT TPOSpinEdit::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MOUSEWHEEL && Enabled()) {
    // One notch of 120 is one step, so -240 gives two steps down. Smaller deltas divide to 0
    // steps.
    Step(GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA);
    return 0;
  }
  return TWindow::HandleMessage(msg, wp, lp);
}
