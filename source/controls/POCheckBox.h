#pragma once
// A painted check box: a rounded box with a check mark and a caption right
// of it. A click on the box or the caption, or Space while focused, toggles
// it. As with the toolkit the pages were designed for, OnClick fires on every
// change of Checked, also when the program sets it; pages that link boxes
// guard against their own updates.
#include <array>

#include "Drawing.h"
#include "Window.h"

class TPOCheckBox : public TWindow {
 public:
  // Colour slots: box fill, box fill under the pointer, border, check mark.
  enum TColorSlot { csBox = 0, csBoxHot = 1, csBorder = 2, csCheck = 3 };

  TPOCheckBox();

  bool Checked() const { return FChecked; }
  void SetChecked(bool value);

  TColor SlotColor(TColorSlot slot) const { return FColors[slot]; }
  void SetSlotColor(TColorSlot slot, TColor color);
  TColor BorderColor() const { return FColors[csBorder]; }
  void SetBorderColor(TColor color) { SetSlotColor(csBorder, color); }
  TColor CheckColor() const { return FColors[csCheck]; }
  void SetCheckColor(TColor color) { SetSlotColor(csCheck, color); }

  // With AutoSize (the default) the width follows the caption.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);

  static constexpr int kBoxSize = 13;
  static constexpr int kCaptionGap = 6;

 protected:
  void Paint(Gdiplus::Graphics& canvas) override;
  void Click() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  LRESULT DialogCode() override { return DLGC_WANTCHARS | DLGC_BUTTON; }
  void MouseEnter() override;
  void MouseLeave() override;
  void CaptionChanged() override;
  void FontChanged() override;
  void CreateWnd() override;
  void CanResize(int& width, int& height) override;

 private:
  void AdjustSize();

  bool FChecked = false;
  bool FAutoSize = true;
  std::array<TColor, 4> FColors{0xFFFFFF, 0xEEF4FC, 0x8C96A5, 0x2F6DB5};
};
