#pragma once
// A clickable text: underlined link colour, hand cursor, a brighter colour
// under the pointer; focusable, and Enter or Space follow it.
#include "POLabel.h"

class TPOLinkLabel : public TPOLabel {
 public:
  TPOLinkLabel();

  TColor HoverColor() const { return FHoverColor; }
  void SetHoverColor(TColor color);

 protected:
  TFont DrawFont() const override;
  void Paint(Gdiplus::Graphics& canvas) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void Click() override;

 private:
  TColor FHoverColor = 0x2F6DB5;
};
