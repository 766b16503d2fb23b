#pragma once
// A text on the surface of its parent: transparent by default, one line or
// word-wrapped, aligned in its box; with AutoSize it takes the size of its text.
#include "Drawing.h"
#include "Window.h"

class TPOLabel : public TWindow {
 public:
  TPOLabel();

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool WordWrap() const { return FFormat.WordWrap; }
  void SetWordWrap(bool value);
  THorzAlign Alignment() const { return FFormat.Horz; }
  void SetAlignment(THorzAlign align);
  TVertAlign Layout() const { return FFormat.Vert; }
  void SetLayout(TVertAlign layout);
  void SetEllipsis(bool value);

  // The size the caption needs (wrapped at the current width with WordWrap).
  SIZE TextExtent() const;

 protected:
  void Paint(Gdiplus::Graphics& canvas) override;
  void CaptionChanged() override;
  void FontChanged() override;
  void CreateWnd() override;
  void CanResize(int& width, int& height) override;
  // The font the caption is drawn in now (links change it on hover).
  virtual TFont DrawFont() const { return Font(); }

 private:
  void AdjustSize();

  bool FAutoSize = true;
  TTextFormat FFormat;
};
