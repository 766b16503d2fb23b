#pragma once
// A surface its owner paints: OnPaint draws on top of the background (the
// parent's surface when Transparent). Children may sit on it.
#include "Window.h"

class TPOPaintBox : public TWindow {
 public:
  TPOPaintBox();

  TPaintEvent OnPaint;

 protected:
  void Paint(Gdiplus::Graphics& canvas) override;
};
