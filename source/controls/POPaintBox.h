#pragma once
// A surface the page paints itself through OnPaint; the parent shows through
// wherever the page leaves it unpainted.
#include "Window.h"

class TPOPaintBox : public TWindow {
 public:
  TPOPaintBox();

  TPaintEvent OnPaint;

 protected:
  void Paint(Gdiplus::Graphics& canvas) override;
};
