/*
 * Draws and drives the three-item toolbar. SetCaptions stores the captions and calls
 * LayoutToolbar, which measures them, hands the sizes to the shared layout code, keeps the item
 * rectangles in FArrToolbarItemInfo and places the window in its parent's top band. Paint reads
 * those rectangles along with each item's Visible, Hot and Down flags. The mouse handlers change
 * the flags through the shared tracking helpers and then repaint, and a release is passed on
 * through OnToolbarClick after the base handler has run.
 */
#include "MainToolbar.h"

#include "Drawing.h"

TMainToolbar::TMainToolbar() {
  SetTransparent(true);
  SetCursor(IDC_HAND);
  FImages = {LoadSharedPicture("Toolbar_Help"), LoadSharedPicture("Toolbar_About"),
             LoadSharedPicture("Toolbar_Language")};
}

TFont TMainToolbar::CaptionFont() { return MainWindowFont(9); }

void TMainToolbar::SetCaptions(const std::array<std::string, kToolbarItemCount>& captions) {
  FCaptions = captions;
  LayoutToolbar();
}

void TMainToolbar::LayoutToolbar() {
  std::array<TTextSize, kToolbarItemCount> sizes;
  const TFont font = CaptionFont();
  for (int i = 0; i < kToolbarItemCount; ++i) {
    // The height of a line also for an empty caption.
    const SIZE s = MeasureText(FCaptions[i].empty() ? std::string(" ") : FCaptions[i], font);
    // An empty caption gets width 0, so the item has no text space, but its height still comes
    // from measuring a single space. For captions {"Help", "", "Language"} the middle entry gets
    // width 0 and the same line height as the others.
    sizes[i] = {FCaptions[i].empty() ? 0 : static_cast<int>(s.cx), static_cast<int>(s.cy)};
  }
  FToolBarWidthHeight = LayoutToolbarItems(sizes, FArrToolbarItemInfo);
  // Without a parent, the bounds are computed for a window width of 0.
  const int windowWidth = Parent() ? Parent()->ClientWidth() : 0;
  const TLayoutRect r = ToolbarBounds(windowWidth, FToolBarWidthHeight);
  SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  Invalidate();
}

int TMainToolbar::ToolbarItemAt(int x, int y) const {
  return ::ToolbarItemAt(FArrToolbarItemInfo, ClientWidth(), ClientHeight(), x, y);
}

void TMainToolbar::Paint(Gdiplus::Graphics& canvas) {
  const int w = ClientWidth();
  const int h = ClientHeight();
  if (w <= 0 || h <= 0) return;
  {
    Gdiplus::GraphicsPath path;
    AddRoundRect(path, ToRectF(0, 0, w - 1, h - 1), 5);
    Gdiplus::LinearGradientBrush brush(Gdiplus::PointF(0, -0.5f), Gdiplus::PointF(0, h + 0.5f),
                                       GdipColor(clWhite), GdipColor(0x969595));
    canvas.FillPath(&brush, &path);
    Gdiplus::Pen pen(GdipColor(0x919191));
    canvas.DrawPath(&pen, &path);
  }
  // Items that the layout marks as not visible are skipped. Every item after the first gets a
  // two-line divider, one dark and one light, along its left edge.
  for (int i = kToolbarItemCount - 1; i >= 0; --i) {
    const TToolbarItemInfo& item = FArrToolbarItemInfo[i];
    if (!item.Visible) continue;
    const TLayoutRect& r = item.ItemRect;
    DrawPicture(canvas, FImages[i].get(), r.Left + 9, r.Top + 6);
    TFont font = CaptionFont();
    // Pressed takes precedence over hot, so an item under the pointer while the button is down
    // shows the pressed colour.
    font.Color = item.Down ? 0x008000 : item.Hot ? 0x808000 : 0x3A3A3A;
    DrawTextAt(canvas, FCaptions[i], font, static_cast<float>(r.Left + 31), static_cast<float>(r.Top + 8));
    if (i > 0) {
      DrawLine(canvas, static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Left),
               static_cast<float>(r.Bottom), 0x969595);
      DrawLine(canvas, static_cast<float>(r.Left + 1), static_cast<float>(r.Top), static_cast<float>(r.Left + 1),
               static_cast<float>(r.Bottom), 0xCFD1D2);
    }
  }
}

void TMainToolbar::MouseMove(TShiftState shift, int x, int y) {
  if (TrackToolbarHot(FArrToolbarItemInfo, x, y)) Invalidate();
  TWindow::MouseMove(shift, x, y);
}

void TMainToolbar::MouseLeave() {
  if (ClearToolbarHot(FArrToolbarItemInfo)) Invalidate();
  TWindow::MouseLeave();
}

void TMainToolbar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  PressToolbarAt(FArrToolbarItemInfo, x, y);
  Invalidate();
  TWindow::MouseDown(button, shift, x, y);
}

void TMainToolbar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  ReleaseToolbar(FArrToolbarItemInfo);
  Invalidate();
  TWindow::MouseUp(button, shift, x, y);
  const int item = ToolbarItemAt(x, y);
  // The hit test uses the release point, so a press that ends outside the items reports nothing. A
  // result of 0 is never passed to the handler.
  if (item != 0 && OnToolbarClick) OnToolbarClick(item, x, y);
}
