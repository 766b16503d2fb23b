// The home page's painters: the top area with its bar and texts, the
// gauge, and the rows of the error list.
#include "HomeFrm.h"

#include <algorithm>

#include "CommFuncLibs.h"
#include "Drawing.h"
#include "HomeLayout.h"
#include "HomeRepairRules.h"
#include "PageKit.h"
#include "POLinkLabel.h"
#include "POPaintBox.h"
#include "VirtualTree.h"

using namespace HomeLayout;

// Renders the top area's background once into an off-screen ARGB bitmap: a vertical gradient from
// FHomeScanFromColor to FHomeScanToColor, with a frame-coloured line on the bottom pixel row.
// pbTopScanPaint copies it whole and pbScorePaint copies the part under the gauge. When the box is
// missing or has no width, the previous bitmap is kept.
void TFormHome::UpdateTopBackground() {
  if (!pbTopScan || pbTopScan->Width() <= 0) return;
  FTopBackGraphics = std::make_unique<Gdiplus::Bitmap>(pbTopScan->Width(), kTopHeight, PixelFormat32bppARGB);
  Gdiplus::Graphics canvas(FTopBackGraphics.get());
  FillVerticalGradient(canvas, ToRectF(0, 0, pbTopScan->Width(), kTopHeight), FHomeScanFromColor,
                       FHomeScanToColor);
  DrawLine(canvas, 0, kTopHeight - 1.0f, static_cast<float>(pbTopScan->Width()), kTopHeight - 1.0f, kPageFrameColor);
}

void TFormHome::pbScorePaint(Gdiplus::Graphics& canvas) {
  // The source rectangle starts at the gauge box's Left/Top, so the gauge repeats the slice of the
  // top background it covers. Before any background exists, the gauge is cleared to white.
  if (FTopBackGraphics)
    canvas.DrawImage(FTopBackGraphics.get(), Gdiplus::Rect(0, 0, pbScore->Width(), pbScore->Height()),
                     pbScore->Left(), pbScore->Top(), pbScore->Width(), pbScore->Height(), Gdiplus::UnitPixel);
  else
    canvas.Clear(GdipColor(clWhite));
  DrawPicture(canvas, FScoreObject.get(), 0, 0);
  // The count and the needle show only while scanning or later, or when the last full scan is
  // recent. Otherwise only the dial picture is drawn.
  if (!HomeGaugeShowsResult(FHomeCurrentStatus, IsRecentFullScan())) return;
  const float w = static_cast<float>(pbScore->Width());
  const float h = static_cast<float>(pbScore->Height());
  // Zero errors draws no number, only the needle. A positive count sits centred at the bottom of
  // the gauge box, coloured by the scan result.
  if (FTotalErrorFiles > 0) {
    TTextFormat format;
    format.Horz = THorzAlign::Center;
    format.Vert = TVertAlign::Bottom;
    DrawText(canvas, std::to_string(FTotalErrorFiles), PageFont(40, true, GaugeCountColor(FHomeScanResult)),
             Gdiplus::RectF(0, 0, w, h), format);
  }
  if (FPointerPicture) {
    // The origin is moved to the gauge's centre and turned by FPointerAngle degrees, so a 20x100
    // pointer is drawn at (-10,-50) and spins about its own middle. Save/Restore keeps the turn
    // from reaching later drawing.
    const Gdiplus::GraphicsState state = canvas.Save();
    canvas.TranslateTransform(w / 2, h / 2);
    canvas.RotateTransform(FPointerAngle);
    const float pw = static_cast<float>(FPointerPicture->GetWidth());
    const float ph = static_cast<float>(FPointerPicture->GetHeight());
    canvas.DrawImage(FPointerPicture.get(), -pw / 2, -ph / 2, pw, ph);
    canvas.Restore(state);
  }
}

void TFormHome::PaintProgressBar(Gdiplus::Graphics& canvas, double fraction) {
  const int width = ProgressBarWidth();
  const Gdiplus::RectF bar = ToRectF(kBarLeft, kBarTop, width, kBarHeight);
  if (FProcessBackPicture)
    DrawPictureStretched(canvas, FProcessBackPicture.get(), bar);
  else
    FrameRoundRect(canvas, bar, 3, kPageFrameColor);
  // The fill is inset 2 px inside the frame and truncated. With width 204 and fraction 0.5, 100 px
  // are filled. With fraction 0.004 the result is 0 px and nothing is drawn.
  const double done = std::clamp(fraction, 0.0, 1.0);
  const int filled = static_cast<int>((width - 4) * done);
  if (filled <= 0) return;
  const Gdiplus::RectF fill = ToRectF(kBarLeft + 2, kBarTop + 2, filled, kBarHeight - 3);
  if (FProcessPicture)
    DrawPictureStretched(canvas, FProcessPicture.get(), fill);
  else
    FillRect(canvas, fill, 0x58A218);
}

// Draws three caption/value rows starting at y 22, 24 px apart: the error count in its result
// colour, the edition, and the file total. The struct keeps references to members that outlive the
// loop.
void TFormHome::PaintLabelGroup(Gdiplus::Graphics& canvas) {
  const THomeContentInfo& t = FHomeContentInfo;
  const TFont caption = PageFont(10, true);
  const struct {
    const std::string& label;
    const std::string& value;
    TColor color;
    bool edition;
  } lines[] = {
      {t.PoLabel1Caption, FErrorFilesText, GaugeCountColor(FHomeScanResult), false},
      {t.PoLabel3Caption, FSystemText, kValueColor, true},
      {t.PoLabel9Caption, FTotalDllFilesText, kValueColor, false},
  };
  // The value follows its caption at the caption's measured width, so every
  // language lines up without a table of widths.
  int y = 22;
  // Values stop 10 px left of the gauge.
  const int right = pbScore->Left() - 10;
  for (const auto& line : lines) {
    const SIZE size = MeasureText(canvas, line.label, caption);
    DrawTextAt(canvas, line.label, caption, kLabelsLeft, static_cast<float>(y));
    const float x = static_cast<float>(kLabelsLeft + size.cx + 6);
    TTextFormat format;
    format.Ellipsis = true;
    format.Vert = TVertAlign::Center;
    // A long value (an edition with its service pack) takes a smaller font
    // before it would be cut, and the edition its short name.
    const int width = static_cast<int>(right - x);
    std::string value = line.value;
    // Each value first gets a font fitted to the space left after its caption. Only the edition
    // row, if still too wide, swaps to ShortEditionName and is fitted again.
    TFont valueFont = FontFittingWidth(value, caption.WithColor(line.color), width, 7);
    if (line.edition && MeasureText(canvas, value, valueFont).cx > width) {
      value = ShortEditionName(value);
      valueFont = FontFittingWidth(value, caption.WithColor(line.color), width, 7);
    }
    // A caption wider than the space yields a zero-width box rather than a negative one.
    DrawText(canvas, value, valueFont,
             Gdiplus::RectF(x, static_cast<float>(y), std::max(0.0f, right - x), static_cast<float>(size.cy + 2)),
             format);
    y += 24;
  }
}

void TFormHome::pbTopScanPaint(Gdiplus::Graphics& canvas) {
  if (FTopBackGraphics) canvas.DrawImage(FTopBackGraphics.get(), 0, 0);
  PaintLabelGroup(canvas);
  const THomeContentInfo& t = FHomeContentInfo;
  const int right = pbScore->Left() - 10;
  TTextFormat oneLine;
  oneLine.Ellipsis = true;
  if (FHomeCurrentStatus == hcsScaning) {
    PaintProgressBar(canvas, FHomeScanProcess);
    const TFont font = PageFont(8);
    const SIZE size = MeasureText(canvas, t.lblCurScanPathDesCaption, font);
    DrawTextAt(canvas, t.lblCurScanPathDesCaption, font, kLabelsLeft, kPathTop);
    const float x = static_cast<float>(kLabelsLeft + size.cx + 4);
    DrawText(canvas, FScanPathText, font, Gdiplus::RectF(x, kPathTop, std::max(0.0f, right - x), 16), oneLine);
  } else if (FHomeCurrentStatus == hcsFixing) {
    PaintProgressBar(canvas, FHomeFixProcess);
    // The fixing line is drawn only when the current row has data, for example not between two
    // files.
    if (const TDllErrorInfo* info = RowData(FCurrentFixingNode)) {
      const std::string text = t.Fixing + " " + info->FileName + " - " +
                               std::to_string(ShownPercent(info->DownLoadInfo)) + "%";
      DrawText(canvas, text, PageFont(8), Gdiplus::RectF(10, kTopHeight - 25.0f, right - 10.0f, 16), oneLine);
    }
  }
  // The outcome line: what a repair restored, or that a scan could not be made.
  const Gdiplus::RectF outcome = OutcomeLineBox();
  // A repair result wins over the scan-not-possible notice. Neither shows while fixing, and the
  // notice is also hidden while scanning.
  if (!FFixResultText.empty() && FHomeCurrentStatus != hcsFixing) {
    DrawText(canvas, FFixResultText, OutcomeFont(false), outcome, oneLine);
  } else if (FScanNotPossible && FHomeCurrentStatus != hcsScaning && FHomeCurrentStatus != hcsFixing) {
    TTextFormat wrap;
    wrap.WordWrap = true;
    DrawText(canvas, t.ScanNotPossible, NoticeFont(), outcome, wrap);
  }
  // The description under the Start Scan button appears only while that button is visible.
  if (pBtnStartScan->Visible()) {
    TTextFormat wrap;
    wrap.WordWrap = true;
    DrawText(canvas, t.pBtnStartScanDescription, DescriptionFont(), DescriptionBox(), wrap);
  }
}

// Covers the path line and the bar with a 2 px margin. OnScanProc repaints just this rectangle on
// most ticks.
RECT TFormHome::ScanProgressRect() const {
  return RECT{kLabelsLeft - 2, kPathTop - 2, pbScore->Left() - 10, kBarTop + kBarHeight + 2};
}

// Right of the report link (or where it would be) down to the top area's
// bottom edge, as far as the gauge.
Gdiplus::RectF TFormHome::OutcomeLineBox() const {
  // The box's top is kReportTop-4 and its height is kTopHeight-kReportTop+2, so it ends 2 px above
  // the top area's bottom. Its width is clamped to 0.
  const int left = plblReport->Visible() ? plblReport->Left() + plblReport->Width() + 20 : kLabelsLeft;
  const int right = pbScore->Left() - 10;
  return Gdiplus::RectF(static_cast<float>(left), kReportTop - 4.0f, static_cast<float>(std::max(0, right - left)),
                        kTopHeight - kReportTop + 2.0f);
}

// Under the Scan button, down to the report link.
Gdiplus::RectF TFormHome::DescriptionBox() const {
  // Starts 4 px below the Scan button and ends 2 px above kReportTop.
  const int top = pBtnStartScan->Top() + pBtnStartScan->Height() + 4;
  return Gdiplus::RectF(kLabelsLeft, static_cast<float>(top), static_cast<float>(pbScore->Left() - 10 - kLabelsLeft),
                        static_cast<float>(kReportTop - 2 - top));
}

TFont TFormHome::DescriptionFont() const { return PageFont(8); }

TFont TFormHome::NoticeFont() const {
  // Starts from the bold warning-coloured font and fits the whole notice into the outcome box,
  // allowing one extra pixel of height.
  const Gdiplus::RectF box = OutcomeLineBox();
  return FontFittingBox(FHomeContentInfo.ScanNotPossible, OutcomeFont(true), static_cast<int>(box.Width),
                        static_cast<int>(box.Height) + 1);
}

TFont TFormHome::OutcomeFont(bool warning) const {
  // Warnings use the colour of a low result; other outcome text uses the value colour.
  return PageFont(8, true, warning ? GaugeCountColor(hsrLow) : kValueColor);
}

void TFormHome::PaintGroupCaption(TPOVirtualTree& tree, Gdiplus::Graphics& canvas, PVirtualNode row,
                                  const RECT& rowRect) {
  // Only group rows get a caption. It runs from column 0's content left +2 to 6 px short of the
  // row's right edge.
  const TDllErrorInfo* info = RowData(row);
  if (!info || !info->IsFather) return;
  const int left = tree.MainCell(row, 0).ContentLeft + 2;
  TTextFormat format;
  format.Vert = TVertAlign::Center;
  format.Ellipsis = true;
  DrawText(canvas, KindCaption(FHomeContentInfo, info->FileType), PageFont(8, true, kValueColor),
           ToRectF(left, rowRect.top, std::max(0, static_cast<int>(rowRect.right) - left - 6),
                   rowRect.bottom - rowRect.top),
           format);
}

// Draws cells of file rows only; group rows are painted by PaintGroupCaption. Column 0 is the
// error icon, columns 1 to 5 are texts, and any other column draws empty text.
void TFormHome::vdtDllErrorsDrawNode(const TVTPaintInfo& paint) {
  const TDllErrorInfo* info = RowData(paint.Node);
  if (!info) return;
  const RECT& r = paint.ContentRect;
  // The cell text is inset 2 px on the left and 4 px on the right.
  const Gdiplus::RectF box = ToRectF(r.left + 2, r.top, r.right - r.left - 6, r.bottom - r.top);
  if (info->IsFather) return;  // PaintGroupCaption
  TTextFormat format;
  format.Vert = TVertAlign::Center;
  format.Ellipsis = true;
  std::string text;
  switch (paint.Column) {
    case 0:
      if (FErrorPicture)
        DrawPicture(paint.Canvas, FErrorPicture.get(), r.left + 2,
                    r.top + (r.bottom - r.top - static_cast<int>(FErrorPicture->GetHeight())) / 2);
      return;
    case 1:
      text = info->FileName;
      break;
    case 2:
      text = FormatFileSize(info->FileSize);
      break;
    case 3:
      text = info->FileVer;
      break;
    case 4:
      text = info->FilePath;
      break;
    case 5:
      // Shows "Fixing" with the shown percent, the failure text, or nothing, following the row's
      // download status.
      text = RowStatusText(info->DownLoadInfo, FHomeContentInfo.Fixing, FHomeContentInfo.FixFailed);
      break;
  }
  DrawText(paint.Canvas, text, PageFont(8), box, format);
}
