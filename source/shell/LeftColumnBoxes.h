#pragma once
// The three information boxes under the side menu: the link box (a link that
// starts a home scan), the summary of the last scan, and the support numbers.
// Each paints a white rounded panel with a title and a line under it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "AlignLayout.h"
#include "PNGButton.h"
#include "Window.h"

struct TSoftwareDesInfo;
class TPOLinkLabel;

class TInfoBox : public TWindow {
 public:
  TInfoBox();

 protected:
  // Panel, title at (10, 10) and the line under it; returns the line's y.
  int PaintFrame(Gdiplus::Graphics& canvas, const std::string& title);
  static int TitleLineY();
  static TFont TitleFont();
};

// POPaintBox1: the title "Advertisement" and the link plblAdv1 with its icon.
class TLinkBox : public TInfoBox {
 public:
  explicit TLinkBox(const TSoftwareDesInfo& texts);
  void ApplyTexts();
  TPOLinkLabel& LinkLabel() const { return *plblAdv1; }
  // The link was clicked.
  std::function<void()> OnLinkClick;

  static constexpr int kHeight = 86;
  static int MinimumHeight();

 protected:
  void CreateWnd() override;
  void Resized() override;
  void Paint(Gdiplus::Graphics& canvas) override;

 private:
  const TSoftwareDesInfo& FTexts;
  TPOLinkLabel* plblAdv1 = nullptr;
  TPicture FIcon;
};

// POPaintBox2: the last scan's time, errors found and files repaired, from the settings.
class TSummaryBox : public TInfoBox {
 public:
  struct TRow {
    std::string Label;
    std::string Value;
  };
  explicit TSummaryBox(const TSoftwareDesInfo& texts);
  // What the three rows show now.
  std::array<TRow, 3> Rows() const;

  static constexpr int kHeight = 150;
  static int MinimumHeight();

 protected:
  void Paint(Gdiplus::Graphics& canvas) override;

 private:
  const TSoftwareDesInfo& FTexts;
};

// POPaintBox3: toll-free support numbers with their countries' flags.
class TSupportBox : public TInfoBox {
 public:
  TSupportBox();
  static constexpr int kHeight = 118;
  static int MinimumHeight();

 protected:
  void Paint(Gdiplus::Graphics& canvas) override;

 private:
  std::array<TPicture, 3> FFlags;
};
