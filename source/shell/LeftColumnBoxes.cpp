#include "LeftColumnBoxes.h"

#include <algorithm>

#include "Config.h"
#include "Drawing.h"
#include "POLinkLabel.h"
#include "ProcessObjects.h"
#include "SoftwareDesInfo.h"
#include "SummaryText.h"

namespace {

constexpr TColor kColumnColor = 0xB6D0EB;
constexpr TColor kBoxBorder = 0x9DB9DA;
constexpr TColor kLineColor = 0xC8C8C8;
constexpr TColor kValueColor = 0x1AAD1E;
constexpr int kMargin = 8;

struct TSupportLine {
  const char* Flag;
  const char* Number;
};
// The toll-free lines of the support desk.
constexpr TSupportLine kSupportLines[] = {
    {"Flag_UK", "UK: 0808 157 0192"},
    {"Flag_US", "US: 1-800-555-0143"},
    {"Flag_CA", "CA: 1-888-555-0117"},
};

}  // namespace

std::vector<TLayoutRect> StackBoxesFromBottom(int width, int height, const std::vector<int>& heights) {
  std::vector<TLayoutRect> rects(heights.size());
  int bottom = height - kMargin;
  bool full = false;
  for (size_t i = heights.size(); i-- > 0;) {
    const int top = bottom - heights[i];
    if (full || top < kMargin) {
      full = true;  // boxes above one that does not fit stay out as well
      continue;
    }
    rects[i] = {kMargin, top, width - kMargin, bottom};
    bottom = top - kMargin;
  }
  return rects;
}

// --- TInfoBox ----------------------------------------------------------------

TInfoBox::TInfoBox() { SetColor(kColumnColor); }

TFont TInfoBox::TitleFont() {
  TFont font = MainWindowFont(10);
  font.Color = 0x23406B;
  return font;
}

int TInfoBox::TitleLineY() {
  return 10 + static_cast<int>(MeasureText("Ag", TitleFont()).cy) + 4;
}

int TInfoBox::PaintFrame(Gdiplus::Graphics& canvas, const std::string& title) {
  const Gdiplus::RectF box = ToRectF(0, 0, ClientWidth(), ClientHeight());
  FillRoundRect(canvas, box, 5, clWhite);
  FrameRoundRect(canvas, box, 5, kBoxBorder);
  // A long title (the fixed support title, long translations) steps down until it fits.
  const TFont font = FontFittingWidth(title, TitleFont(), ClientWidth() - 18);
  DrawTextAt(canvas, title, font, 10, 10);
  const int lineY = TitleLineY();
  DrawLine(canvas, 8, static_cast<float>(lineY), static_cast<float>(ClientWidth() - 8),
           static_cast<float>(lineY), kLineColor);
  return lineY;
}

// The width the main window gives the boxes.
constexpr int kPlacedWidth = 232;

// --- TLinkBox ------------------------------------------------------------------

TLinkBox::TLinkBox(const TSoftwareDesInfo& texts) : FTexts(texts), FIcon(LoadSharedPicture("ICON_QuickScan")) {}

void TLinkBox::CreateWnd() {
  auto label = std::make_unique<TPOLinkLabel>();
  plblAdv1 = label.get();
  plblAdv1->SetName("plblAdv1");
  plblAdv1->SetBounds(52, 44, 180, 20);
  plblAdv1->OnClick = [this](TWindow&) {
    if (OnLinkClick) OnLinkClick();
  };
  Adopt(std::move(label));
  plblAdv1->CreateHandle(this);
  ApplyTexts();
}

void TLinkBox::ApplyTexts() {
  if (plblAdv1) {
    // A long translation takes a smaller font rather than being cut.
    TFont font = MainWindowFont(9);
    font.Color = 0x1A5FB4;
    font.Underline = true;
    const int width = (ClientWidth() > 0 ? ClientWidth() : kPlacedWidth) - 52 - 6;
    plblAdv1->SetFont(FontFittingWidth(FTexts.AdvLink1, font, width));
    plblAdv1->SetCaption(FTexts.AdvLink1);
    plblAdv1->SetTop(TitleLineY() + 10 + (32 - plblAdv1->Height()) / 2);
  }
  Invalidate();
}

void TLinkBox::Paint(Gdiplus::Graphics& canvas) {
  const int lineY = PaintFrame(canvas, FTexts.Advertisement);
  DrawPicture(canvas, FIcon.get(), 12, lineY + 10);
}

// --- TSummaryBox -------------------------------------------------------------------

TSummaryBox::TSummaryBox(const TSoftwareDesInfo& texts) : FTexts(texts) {}

std::array<TSummaryBox::TRow, 3> TSummaryBox::Rows() const {
  if (!ProcessObjectsExist()) return {};
  const TIniOptions& options = IniOptions();
  return {TRow{FTexts.LastScanDate,
               LastScanDateText(options.HomeFullScan(), options.configLastScanTime(), FTexts.UnScan)},
          TRow{FTexts.FoundErrorDll, std::to_string(options.configLastScanErrorCount())},
          TRow{FTexts.FixedErrorDll, std::to_string(options.LastRepairedCount())}};
}

void TSummaryBox::Paint(Gdiplus::Graphics& canvas) {
  const int lineY = PaintFrame(canvas, FTexts.Summary);
  const int rowHeight = (ClientHeight() - lineY) / 3;
  TFont labelFont = MainWindowFont(8);
  labelFont.Color = 0x444445;
  TFont valueFont = MainWindowFont(8);
  valueFont.Color = kValueColor;
  const auto rows = Rows();
  for (int i = 0; i < 3; ++i) {
    const int top = lineY + rowHeight * i;
    if (i > 0)
      DrawLine(canvas, 8, static_cast<float>(top), static_cast<float>(ClientWidth() - 8), static_cast<float>(top),
               kLineColor);
    const int labelHeight = MeasureText(canvas, "Ag", labelFont).cy;
    const int textTop = top + (rowHeight - 2 * labelHeight - 2) / 2;
    const float width = static_cast<float>(ClientWidth() - 25);
    TTextFormat format;
    format.Ellipsis = true;
    DrawText(canvas, rows[i].Label, FontFittingWidth(rows[i].Label, labelFont, static_cast<int>(width)),
             Gdiplus::RectF(15, static_cast<float>(textTop), width, 16), format);
    DrawText(canvas, rows[i].Value, valueFont,
             Gdiplus::RectF(15, static_cast<float>(textTop + labelHeight + 2), width, 16), format);
  }
}

// --- TSupportBox ---------------------------------------------------------------------

TSupportBox::TSupportBox() {
  for (size_t i = 0; i < FFlags.size(); ++i) FFlags[i] = LoadSharedPicture(kSupportLines[i].Flag);
}

void TSupportBox::Paint(Gdiplus::Graphics& canvas) {
  const int lineY = PaintFrame(canvas, "Call Tech Support (Toll-Free NO.)");
  TFont font = MainWindowFont(9);
  font.Color = 0x444445;
  int y = lineY + 10;
  for (size_t i = 0; i < FFlags.size(); ++i) {
    DrawPicture(canvas, FFlags[i].get(), 15, y);
    const int textHeight = MeasureText(canvas, kSupportLines[i].Number, font).cy;
    DrawTextAt(canvas, kSupportLines[i].Number, font, 15 + 24 + 10, static_cast<float>(y + (16 - textHeight) / 2));
    y += 16 + 10;
  }
}
