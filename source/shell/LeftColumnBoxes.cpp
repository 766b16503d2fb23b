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
constexpr int kIconSize = 32;
constexpr int kFlagHeight = 16;

// Space between the parts of a box: `preferred`, less in a box lower than its own look.
int Spacing(int spare, int parts, int preferred, int least) { return std::clamp(spare / parts, least, preferred); }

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

int TLinkBox::MinimumHeight() { return TitleLineY() + 4 + kIconSize + 4; }

namespace {
// The icon's top: 10 pixels under the line, less in a box lower than its own look.
int LinkIconTop(int lineY, int height) { return lineY + Spacing(height - lineY - kIconSize, 2, 10, 4); }
}  // namespace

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
    // A long translation wraps to two lines beside the icon; one longer still
    // takes a smaller font on one line rather than being cut.
    TFont font = MainWindowFont(9);
    font.Color = 0x1A5FB4;
    font.Underline = true;
    const int width = (ClientWidth() > 0 ? ClientWidth() : kPlacedWidth) - 52 - 6;
    plblAdv1->SetWordWrap(false);
    plblAdv1->SetFont(font);
    plblAdv1->SetCaption(FTexts.AdvLink1);
    bool fits = plblAdv1->Width() <= width;
    if (!fits) {
      plblAdv1->SetWordWrap(true);
      plblAdv1->SetWidth(width);
      fits = plblAdv1->Height() <= kIconSize + 4;
    }
    if (!fits) {
      plblAdv1->SetWordWrap(false);
      TFont fitted = FontFittingWidth(FTexts.AdvLink1, font, width);
      plblAdv1->SetFont(fitted);
      // The label sizes itself with its own drawing, which may be wider than the
      // measure above (fonts that stand in for Japanese): step down until it fits.
      while (plblAdv1->Width() > width && fitted.Size > 6) {
        fitted = fitted.WithSize(fitted.Size - 0.5f);
        plblAdv1->SetFont(fitted);
      }
    }
  }
  Resized();
  Invalidate();
}

void TLinkBox::Resized() {
  TInfoBox::Resized();
  if (plblAdv1) {
    const int height = ClientHeight() > 0 ? ClientHeight() : kHeight;
    plblAdv1->SetTop(LinkIconTop(TitleLineY(), height) + (kIconSize - plblAdv1->Height()) / 2);
  }
}

void TLinkBox::Paint(Gdiplus::Graphics& canvas) {
  const int lineY = PaintFrame(canvas, FTexts.Advertisement);
  DrawPicture(canvas, FIcon.get(), 12, LinkIconTop(lineY, ClientHeight()));
}

// --- TSummaryBox -------------------------------------------------------------------

TSummaryBox::TSummaryBox(const TSoftwareDesInfo& texts) : FTexts(texts) {}

namespace {
TFont SummaryFont(TColor color) {
  TFont font = MainWindowFont(8);
  font.Color = color;
  return font;
}
}  // namespace

// Three rows of a label and its value, 2 pixels apart, with a little air.
int TSummaryBox::MinimumHeight() {
  return TitleLineY() + 3 * (2 * static_cast<int>(MeasureText("Ag", SummaryFont(0)).cy) + 2 + 4);
}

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
  const TFont labelFont = SummaryFont(0x444445);
  const TFont valueFont = SummaryFont(kValueColor);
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

// Three flags with 4 pixels above each and under the last.
int TSupportBox::MinimumHeight() { return TitleLineY() + 3 * (kFlagHeight + 4) + 4; }

void TSupportBox::Paint(Gdiplus::Graphics& canvas) {
  const int lineY = PaintFrame(canvas, "Call Tech Support (Toll-Free NO.)");
  TFont font = MainWindowFont(9);
  font.Color = 0x444445;
  // 10 pixels between the rows, less in a box lower than its own look.
  const int gap = Spacing(ClientHeight() - lineY - 3 * kFlagHeight, 4, 10, 4);
  int y = lineY + gap;
  for (size_t i = 0; i < FFlags.size(); ++i) {
    DrawPicture(canvas, FFlags[i].get(), 15, y);
    const int textHeight = MeasureText(canvas, kSupportLines[i].Number, font).cy;
    DrawTextAt(canvas, kSupportLines[i].Number, font, 15 + 24 + 10,
               static_cast<float>(y + (kFlagHeight - textHeight) / 2));
    y += kFlagHeight + gap;
  }
}
