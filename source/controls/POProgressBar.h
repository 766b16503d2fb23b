#pragma once
// A progress bar drawn from two pictures: the background over the whole bar,
// the fill stretched from the left, one pixel inside, as far as the position
// goes. Without pictures it draws a plain rounded bar.
#include <string>

#include "Picture.h"
#include "Window.h"

class TPOProgressBar : public TWindow {
 public:
  TPOProgressBar();

  // Loads the two program pictures; the bar keeps its size.
  void LoadPictures(const std::string& background, const std::string& fill);
  void SetPictures(TPicture background, TPicture fill);

  int Min() const { return FMin; }
  int Max() const { return FMax; }
  void SetRange(int min, int max);
  int Position() const { return FPosition; }
  void SetPosition(int position);
  // Position as a fraction 0..1.
  double Fraction() const;
  // Width of the fill in pixels for the current size and position.
  int FillWidth() const;

 protected:
  void Paint(Gdiplus::Graphics& canvas) override;

 private:
  TPicture FBackground;
  TPicture FFill;
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
};
