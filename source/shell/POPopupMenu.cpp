/*
 * Owner-draws the items of a popup menu and, when FlatMenu is set, repaints the frame of the menu
 * window. MeasureItem and DrawItem find the item through the index stored as item data and size
 * and paint it from the colour, bar and font fields. BeforePopup installs a thread hook for the
 * time the menu shows; the hook subclasses the menu window as it is created, and FrameProc draws
 * DrawFlatFrame over the default frame. AfterPopup must follow each BeforePopup to remove the hook
 * and clear the thread's showing menu.
 */
#include "POPopupMenu.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "Drawing.h"
#include "GdiObjects.h"
#include "StringConv.h"
#include "UniqueHandle.h"

namespace {

// Identifies this subclass so that WM_NCDESTROY removes only it.
constexpr UINT_PTR kFrameSubclassId = 0x4B4D;  // "KM"
// The menu that is showing on this thread, for the window hook.
thread_local TPOPopupMenu* t_showing = nullptr;

TColor SysColor(int index) { return FromColorRef(GetSysColor(index)); }

Gdiplus::RectF RectOf(const RECT& rc) { return ToRectF(rc); }

}  // namespace

// Colours start from the system colours: button face for bar and form, highlight for separator,
// selection and its border.
TPOPopupMenu::TPOPopupMenu()
    : BarColor(SysColor(COLOR_BTNFACE)),
      SeparatorColor(SysColor(COLOR_HIGHLIGHT)),
      SelectedBorderColor(SysColor(COLOR_HIGHLIGHT)),
      SelectedColor(SysColor(COLOR_HIGHLIGHT)),
      FormColor(SysColor(COLOR_BTNFACE)) {}

TFont TPOPopupMenu::ItemFont() const {
  TFont font;
  font.Bold = false;
  font.Color = FontColor;
  if (UseSystemFont) {
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    // Falls through to the fields when the call fails or gives no face name.
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0) && ncm.lfMenuFont.lfFaceName[0]) {
      font.Name = Narrow(ncm.lfMenuFont.lfFaceName);
      const LONG h = std::abs(ncm.lfMenuFont.lfHeight);
      // Pixels to points at 96 DPI: a height of -12 becomes 12 px, then 9 pt; a zero height gives
      // 8 pt.
      font.Size = h > 0 ? static_cast<float>(h) * 72.0f / 96.0f : 8.0f;
      return font;
    }
  }
  // Used when UseSystemFont is off or the system font could not be read.
  font.Name = FontName;
  font.Size = static_cast<float>(FontSize);
  return font;
}

void TPOPopupMenu::MeasureItem(MEASUREITEMSTRUCT& mis) {
  const int index = static_cast<int>(mis.itemData);
  // An out-of-range index leaves the structure unchanged.
  if (index < 0 || index >= Count()) return;
  const TMenuItem& item = Items(index);
  if (item.IsLine()) {
    mis.itemHeight = static_cast<UINT>(SeparatorHeight);
    mis.itemWidth = static_cast<UINT>(BarWidth + 8);
    return;
  }
  // Bold for the default item, as DrawItem draws it, so the measured width fits the drawn text.
  const TFont font = ItemFont().WithBold(item.Default);
  // Bar, 4 px gap, caption, 16 px padding: with BarWidth 24 and a 60 px caption, 104; a 40 px
  // shortcut adds 56, giving 160.
  int width = BarWidth + 4 + MeasureText(item.Caption, font).cx + 16;
  if (!item.ShortCut.empty()) width += MeasureText(item.ShortCut, font).cx + 16;
  mis.itemHeight = static_cast<UINT>(MenuItemHeight);
  mis.itemWidth = static_cast<UINT>(width);
}

void TPOPopupMenu::DrawItem(const DRAWITEMSTRUCT& dis) {
  const int index = static_cast<int>(dis.itemData);
  if (index < 0 || index >= Count()) return;
  const TMenuItem& item = Items(index);
  const RECT& rc = dis.rcItem;
  const int w = rc.right - rc.left;
  const int h = rc.bottom - rc.top;
  // Disabled items and separators never show as selected, even when highlighted.
  const bool selected = (dis.itemState & ODS_SELECTED) && item.Enabled && !item.IsLine();
  Gdiplus::Graphics canvas(dis.hDC);
  PrepareCanvas(canvas);

  if (selected) {
    FillRect(canvas, RectOf(rc), SelectedColor);
    const Gdiplus::Pen pen(GdipColor(SelectedBorderColor));
    // Smoothing off so the one-pixel border falls on whole pixels; PrepareCanvas then restores the
    // settings for the rest.
    canvas.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    canvas.DrawRectangle(&pen, rc.left, rc.top, w - 1, h - 1);
    PrepareCanvas(canvas);
  } else {
    // Unselected rows keep the bar strip at the left in BarColor; a selection covers the bar too.
    FillRect(canvas, ToRectF(rc.left + BarWidth, rc.top, w - BarWidth, h), Color);
    if (BarWidth > 0) FillRect(canvas, ToRectF(rc.left, rc.top, BarWidth, h), BarColor);
  }

  if (item.IsLine()) {
    // The separator runs 2 px below the row top, from the bar's edge to the right edge.
    const float y = static_cast<float>(rc.top + 2);
    DrawLine(canvas, static_cast<float>(rc.left + BarWidth), y, static_cast<float>(rc.right), y, SeparatorColor);
    return;
  }

  if (item.Image) {
    const int ih = static_cast<int>(item.Image->GetHeight());
    // Centred vertically; half opacity when disabled.
    DrawPicture(canvas, item.Image.get(), rc.left + 4, rc.top + (h - ih) / 2, item.Enabled ? 1.0f : 0.5f);
  } else if (item.Checked) {
    // The mark of a checked item sits where a picture would.
    const float cx = static_cast<float>(rc.left + 12);
    const float cy = static_cast<float>(rc.top + h / 2);
    // A radio item gets a filled 6 px dot centred at (left + 12, middle), any other a two-stroke
    // tick; the mark shows only when there is no image.
    const TColor mark = selected ? SelectedFontColor : FontColor;
    if (item.RadioItem) {
      Gdiplus::SolidBrush brush(GdipColor(mark));
      canvas.FillEllipse(&brush, cx - 3, cy - 3, 6.0f, 6.0f);
    } else {
      Gdiplus::Pen pen(GdipColor(mark), 1.6f);
      canvas.DrawLine(&pen, cx - 4, cy, cx - 1, cy + 3);
      canvas.DrawLine(&pen, cx - 1, cy + 3, cx + 4, cy - 3);
    }
  }

  TFont font = ItemFont().WithBold(item.Default);
  font.Color = !item.Enabled ? SysColor(COLOR_GRAYTEXT) : selected ? SelectedFontColor : FontColor;
  TTextFormat format;
  format.Vert = TVertAlign::Center;
  format.Ellipsis = true;
  // The same left edge as MeasureItem's 4 px gap after the bar.
  const int textLeft = rc.left + BarWidth + 4;
  DrawText(canvas, item.Caption, font, ToRectF(textLeft, rc.top, rc.right - textLeft, h), format);
  if (!item.ShortCut.empty()) {
    format.Horz = THorzAlign::Right;
    // The shortcut is right-aligned to end 16 px before the right edge, the padding MeasureItem
    // reserved.
    DrawText(canvas, item.ShortCut, font, ToRectF(textLeft, rc.top, rc.right - 16 - textLeft, h), format);
  }
}

void TPOPopupMenu::DrawFlatFrame(HDC dc, const RECT& windowRect) const {
  // Drawn relative to the window's top-left, as a window DC expects; only the size of windowRect
  // is used.
  const int w = windowRect.right - windowRect.left;
  const int h = windowRect.bottom - windowRect.top;
  auto frame = [dc](RECT r, TColor color) {
    const TGdiObject<HBRUSH> brush(CreateSolidBrush(ToColorRef(color)));
    FrameRect(dc, &r, brush.get());
  };
  // Rings from outside in: 1 px BorderColor, 1 px white, then a third ring in FormColor on the
  // right and bottom and in Color on the left and top.
  frame({0, 0, w, h}, BorderColor);
  frame({1, 1, w - 1, h - 1}, clWhite);
  const TGdiObject<HBRUSH> form(CreateSolidBrush(ToColorRef(FormColor)));
  const RECT right{w - 3, 2, w - 2, h - 2};
  const RECT bottom{2, h - 3, w - 2, h - 2};
  ::FillRect(dc, &right, form.get());
  ::FillRect(dc, &bottom, form.get());
  const TGdiObject<HBRUSH> white(CreateSolidBrush(ToColorRef(Color)));
  const RECT left{2, 2, 3, h - 3};
  const RECT top{2, 2, w - 3, 3};
  ::FillRect(dc, &left, white.get());
  ::FillRect(dc, &top, white.get());
}

void TPOPopupMenu::BeforePopup() {
  if (!FlatMenu) return;
  t_showing = this;
  // Hooks this thread only, seeing messages sent to its windows, so the menu window is caught at
  // WM_CREATE before it shows.
  FHook = SetWindowsHookExW(WH_CALLWNDPROC, &TPOPopupMenu::HookProc, nullptr, GetCurrentThreadId());
}

void TPOPopupMenu::AfterPopup() {
  if (FHook) UnhookWindowsHookEx(FHook);
  FHook = nullptr;
  t_showing = nullptr;
}

LRESULT CALLBACK TPOPopupMenu::HookProc(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && t_showing) {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (cwp->message == WM_CREATE) {
      wchar_t cls[16] = {};
      GetClassNameW(cwp->hwnd, cls, 16);
      // Only windows of the system menu class #32768 are subclassed, with the showing menu as the
      // data FrameProc reads.
      if (lstrcmpW(cls, L"#32768") == 0)
        SetWindowSubclass(cwp->hwnd, &TPOPopupMenu::FrameProc, kFrameSubclassId,
                          reinterpret_cast<DWORD_PTR>(t_showing));
    }
  }
  // Every message is passed on, whatever was done with it.
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK TPOPopupMenu::FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  const auto* menu = reinterpret_cast<const TPOPopupMenu*>(data);
  switch (msg) {
    case WM_NCPAINT: {
      // Default painting first, then the frame over it; GetWindowDC covers the nonclient area.
      const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
      RECT rc;
      GetWindowRect(hwnd, &rc);
      if (HDC dc = GetWindowDC(hwnd)) {
        menu->DrawFlatFrame(dc, rc);
        ReleaseDC(hwnd, dc);
      }
      return r;
    }
    case WM_PRINT: {
      const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
      // Only when the nonclient area is asked for, drawn into the DC passed in wp.
      if (lp & PRF_NONCLIENT) {
        RECT rc;
        GetWindowRect(hwnd, &rc);
        menu->DrawFlatFrame(reinterpret_cast<HDC>(wp), rc);
      }
      return r;
    }
    case WM_NCDESTROY:
      // The subclass goes before the window does; the message still reaches default handling
      // below.
      RemoveWindowSubclass(hwnd, &TPOPopupMenu::FrameProc, kFrameSubclassId);
      break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}
