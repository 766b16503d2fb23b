#pragma once
// The toolbar in the main window's top band: Help, About and Language, each
// a picture and a caption on one gradient strip. Items light up under the
// pointer, show pressed while a button is down, and report the release.
#include <array>
#include <functional>
#include <string>

#include "PNGButton.h"
#include "ToolbarLayout.h"
#include "Window.h"

class TMainToolbar : public TWindow {
 public:
  TMainToolbar();

  // Captions of items 1..3; the toolbar is measured again and placed in the
  // top band of its parent.
  void SetCaptions(const std::array<std::string, kToolbarItemCount>& captions);
  // LayoutToolbar: item rectangles, size and place from the captions.
  void LayoutToolbar();

  const TToolbarItems& ItemInfo() const { return FArrToolbarItemInfo; }
  TTextSize ToolBarWidthHeight() const { return FToolBarWidthHeight; }
  int ToolbarItemAt(int x, int y) const;

  // Item 1..3 released at the client point (x, y).
  std::function<void(int AItem, int X, int Y)> OnToolbarClick;

  static TFont CaptionFont();

 protected:
  void Paint(Gdiplus::Graphics& canvas) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseLeave() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  std::array<std::string, kToolbarItemCount> FCaptions;
  std::array<TPicture, kToolbarItemCount> FImages;
  TToolbarItems FArrToolbarItemInfo;
  TTextSize FToolBarWidthHeight;
};
