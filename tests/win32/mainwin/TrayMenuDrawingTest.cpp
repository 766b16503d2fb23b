/*
 * Draws single items of an owner-drawn popup menu into a 160 x 23 memory bitmap and reads pixels
 * back. The pixels show the side bar, the selection frame and fill, separators and a disabled
 * item. The fixture gives every colour a distinct value, so each expected pixel traces to one
 * setting. It adds three items: a text, a "-" separator and a disabled text.
 */
#include <gtest/gtest.h>

#include "GdiplusSession.h"
#include "POPopupMenu.h"
#include "WindowDriver.h"

namespace {

// The tray menu's look, drawn into a bitmap as the menu window would draw it.
class TrayMenuDrawing : public ::testing::Test {
 protected:
  TrayMenuDrawing() {
    menu_.SeparatorColor = 0xCCCCCC;
    menu_.SeparatorHeight = 5;
    menu_.SelectedBorderColor = 0xB6D3D9;
    menu_.SelectedColor = 0xDFEBF9;
    menu_.BarColor = 0xD4D4D4;
    menu_.BarWidth = 26;
    menu_.FontColor = 0x333333;
    menu_.Add("Open Korvane");
    menu_.Add("-");
    menu_.Add("Quit").Enabled = false;
  }

  // Draws item `index` at the top of a 160 x 23 bitmap and reads it back.
  std::unique_ptr<Gdiplus::Bitmap> Draw(int index, UINT state) {
    // Each GDI object made here is released in reverse order once the drawing has been read back.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 160, 23);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, 160, 23};
    // The background is filled black first, so a pixel the item leaves unpainted reads 0 rather
    // than a configured colour.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemState = state;
    dis.hDC = dc;
    dis.rcItem = all;
    // itemData carries the item index, which is how DrawItem and MeasureItem find the item.
    dis.itemData = static_cast<ULONG_PTR>(index);
    menu_.DrawItem(dis);
    // The bitmap is deselected before GDI+ reads it and before DeleteObject, which cannot delete a
    // bitmap still selected into a DC.
    SelectObject(dc, old);
    auto bitmap = std::unique_ptr<Gdiplus::Bitmap>(Gdiplus::Bitmap::FromHBITMAP(bmp, nullptr));
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
  }

  GdiplusSession gdiplus_;
  TPOPopupMenu menu_;
};

TEST_F(TrayMenuDrawing, ItemsSitOnTheBarAndTheSelectionIsFramed) {
  auto plain = Draw(0, 0);
  // x 5 lies inside the 26 px bar, and x 150 lies in the white item body.
  EXPECT_EQ(PixelAt(*plain, 5, 2), 0xD4D4D4u);
  EXPECT_EQ(PixelAt(*plain, 150, 2), 0xFFFFFFu);

  auto selected = Draw(0, ODS_SELECTED);
  // When selected, the corners take the border colour, and inside the frame the fill covers the
  // bar as well.
  EXPECT_EQ(PixelAt(*selected, 0, 0), 0xB6D3D9u);
  EXPECT_EQ(PixelAt(*selected, 159, 22), 0xB6D3D9u);
  EXPECT_EQ(PixelAt(*selected, 5, 2), 0xDFEBF9u);
  EXPECT_EQ(PixelAt(*selected, 150, 2), 0xDFEBF9u);

  // A disabled item does not light up.
  auto disabled = Draw(2, ODS_SELECTED);
  // The disabled Quit item keeps its white body even when selected.
  EXPECT_EQ(PixelAt(*disabled, 150, 2), 0xFFFFFFu);
}

TEST_F(TrayMenuDrawing, SeparatorsLeaveTheBarFree) {
  auto line = Draw(1, 0);
  // At x 5 the separator leaves the bar's colour; at x 40 its line is on row 2, and row 3 is white
  // again.
  EXPECT_EQ(PixelAt(*line, 5, 2), 0xD4D4D4u);
  EXPECT_EQ(PixelAt(*line, 40, 2), 0xCCCCCCu);
  EXPECT_EQ(PixelAt(*line, 40, 3), 0xFFFFFFu);

  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_MENU;
  mis.itemData = 1;
  menu_.MeasureItem(mis);
  // A separator measures SeparatorHeight, 5. A text item is 23 high and wider than the bar plus
  // 40.
  EXPECT_EQ(mis.itemHeight, 5u);
  mis.itemData = 0;
  menu_.MeasureItem(mis);
  EXPECT_EQ(mis.itemHeight, 23u);
  EXPECT_GT(mis.itemWidth, 26u + 40u);
}

}  // namespace
