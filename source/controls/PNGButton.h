#pragma once
// The picture button: three pictures (normal, over, down) and a caption
// drawn over them. Hover shows the over picture, a press the down picture,
// a disabled button a faded grey normal picture; the focused button carries a
// dotted frame, and Space or Enter click it.
#include <memory>
#include <string>

#include "Drawing.h"
#include "Picture.h"
#include "Window.h"

enum class TPNGButtonState { Normal, Over, Down, Disabled };

class TPNGButton : public TWindow {
 public:
  TPNGButton();

  // The pictures base + "_normal", "_down", "_over"; with `fitToPicture` the
  // button takes the size of the normal picture.
  void LoadPictures(const std::string& base, bool fitToPicture = true);
  const TPicture& ImageNormal() const { return FImageNormal; }
  const TPicture& ImageOver() const { return FImageOver; }
  const TPicture& ImageDown() const { return FImageDown; }
  void SetImageNormal(TPicture picture);
  void SetImageOver(TPicture picture);
  void SetImageDown(TPicture picture);
  // Width and height of the normal picture.
  void FitToPicture();

  // Caption placement: centred (the default), or left-aligned from CaptionLeft.
  THorzAlign CaptionAlign() const { return FCaptionAlign; }
  void SetCaptionAlign(THorzAlign align);
  int CaptionLeft() const { return FCaptionLeft; }
  void SetCaptionLeft(int left);
  // With a cap width, a button wider than its picture widens the picture:
  // that many pixels at each end stay as they are, the middle stretches.
  void SetWidenCaps(int capWidth);
  // The width that shows the whole caption in the button's font with
  // `padding` pixels at each side; never less than the picture's width.
  int WidthForCaption(int padding) const;
  // The caption moves by one pixel while pressed.
  void SetShiftCaptionWhenDown(bool value) { FShiftCaptionWhenDown = value; }

  // The look the button has now.
  TPNGButtonState State() const;

 protected:
  void Paint(Gdiplus::Graphics& canvas) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  LRESULT DialogCode() override { return DLGC_WANTCHARS | DLGC_BUTTON; }
  void Click() override;

 private:
  TPicture FImageNormal;
  TPicture FImageOver;
  TPicture FImageDown;
  THorzAlign FCaptionAlign = THorzAlign::Center;
  int FCaptionLeft = 0;
  int FWidenCaps = 0;
  bool FShiftCaptionWhenDown = false;
  bool FPressed = false;
  bool FPressedInside = false;
};
