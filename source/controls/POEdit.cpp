/*
 * Hosts a system edit inside a painted window, so the system edit draws the text and caret while
 * this window paints only the rounded frame around it. The field is created in CreateWnd. Until
 * then, text is kept in FPendingText and the read-only flag in FReadOnly, and both are handed over
 * at creation. Resizing, font changes and framing all feed LayoutField, which places the field at
 * FieldRect. The field's focus events repaint the frame so its border colour can follow the focus.
 */
#include "POEdit.h"

#include "Drawing.h"

TPOEdit::TPOEdit() {
  SetColor(clWhite);
  SetSize(121, 23);
}

void TPOEdit::CreateWnd() {
  // MultiLine is virtual, so a subclass decides here whether the system edit is single- or
  // multi-line.
  FField = Make<TNativeEdit>(MultiLine());
  FField->SetFont(Font());
  FField->OnTextChange = [this] {
    if (OnChange) OnChange(*this);
  };
  FField->OnReturn = [this] {
    if (OnReturn) OnReturn(*this);
  };
  // The frame shows the focus of the field inside it.
  FField->OnEnter = [this](TWindow&) { Invalidate(); };
  FField->OnExit = [this](TWindow&) { Invalidate(); };
  FField->SetReadOnly(FReadOnly);
  ApplyColors();
  LayoutField();
  // Text set before the window existed is applied only now, after font, colours and bounds are in
  // place.
  if (!FPendingText.empty()) FField->SetText(FPendingText);
}

// Before creation, reads return the pending text, so callers see the same value either way.
std::string TPOEdit::Text() const { return FField ? FField->Text() : FPendingText; }

void TPOEdit::SetText(const std::string& text) {
  if (FField)
    FField->SetText(text);
  else
    FPendingText = text;
}

void TPOEdit::SetReadOnly(bool value) {
  FReadOnly = value;
  if (FField) FField->SetReadOnly(value);
}

void TPOEdit::SetMaxLength(int length) {
  if (FField) FField->SetMaxLength(length);
}

void TPOEdit::SetPassword(bool value) {
  if (FField) FField->SetPassword(value);
}

void TPOEdit::SetFramed(bool value) {
  FFramed = value;
  LayoutField();
  Invalidate();
}

void TPOEdit::SetBorderColor(TColor color) {
  FBorderColor = color;
  Invalidate();
}

void TPOEdit::SetFocusBorderColor(TColor color) {
  FFocusBorderColor = color;
  Invalidate();
}

void TPOEdit::SelectAll() {
  if (FField) FField->SelectAll();
}

RECT TPOEdit::FieldRect() const {
  const int w = ClientWidth();
  const int h = ClientHeight();
  const int inset = FFramed ? 4 : 0;
  // One line, centred vertically.
  const int line = static_cast<int>(Font().Size * 96 / 72 * 1.25f) + 2;
  const int top = std::max((h - line) / 2, FFramed ? 2 : 0);
  return RECT{inset, top, w - inset, std::min(top + line, h - (FFramed ? 2 : 0))};
}

void TPOEdit::LayoutField() {
  if (!FField) return;
  const RECT rc = FieldRect();
  FField->SetBounds(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

void TPOEdit::ApplyColors() {
  // A window colour of clNone would give the system edit no usable background, so white is used
  // instead.
  if (FField) FField->SetColors(Font().Color, Color() == clNone ? clWhite : Color());
}

void TPOEdit::Resized() {
  TWindow::Resized();
  LayoutField();
}

void TPOEdit::FontChanged() {
  if (FField) FField->SetFont(Font());
  ApplyColors();
  LayoutField();
  Invalidate();
}

void TPOEdit::EnabledChanged() {
  if (FField) FField->SetEnabled(Enabled());
  Invalidate();
}

void TPOEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A click on the frame puts the caret into the field.
  if (FField) FField->SetFocus();
  TWindow::MouseDown(button, shift, x, y);
}

void TPOEdit::Paint(Gdiplus::Graphics& canvas) {
  if (!FFramed) return;
  const bool focused = FField && FField->Focused();
  // Disabled wins over focus; the focus colour is used only while the inner field holds the focus.
  const TColor border = !Enabled() ? 0xC8CED8 : focused ? FFocusBorderColor : FBorderColor;
  FrameRoundRect(canvas, ToRectF(ClientRect()), 3.0f, border);
}
