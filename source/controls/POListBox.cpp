/*
 * Wraps an owner-drawn system list box whose system items are empty placeholders, one per entry in
 * FItems. Each add, delete and clear changes both sides together, so system index and FItems index
 * always match. Items added before the window exists are replayed in CreateWnd. Drawing and the
 * selection and double-click notifications come back through ReflectedMessage.
 */
#include "POListBox.h"

#include "Drawing.h"
#include "OwnerDrawItem.h"
#include "StringConv.h"

TPOListBox::TPOListBox()
    : TNativeControl(L"LISTBOX", LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL) {
  SetSize(200, 120);
}

void TPOListBox::CreateWnd() {
  // The height may have been set before the window existed, so it is passed on at creation.
  SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, FItemHeight);
  // One placeholder per item collected before creation keeps the indexes aligned.
  for (size_t i = 0; i < FItems.size(); ++i) SendMessageW(Handle(), LB_ADDSTRING, 0, 0);
}

int TPOListBox::AddItem(const std::string& text, std::any object) {
  FItems.push_back({text, std::move(object)});
  // The system list holds placeholders; texts and objects live here.
  if (Handle()) SendMessageW(Handle(), LB_ADDSTRING, 0, 0);
  return Count() - 1;
}

void TPOListBox::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  FItems.erase(FItems.begin() + index);
  if (Handle()) SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void TPOListBox::Clear() {
  FItems.clear();
  if (Handle()) SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
}

int TPOListBox::ItemIndex() const {
  return Handle() ? static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0)) : -1;
}

void TPOListBox::SetItemIndex(int index) {
  if (Handle()) SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TPOListBox::SetItemHeight(int height) {
  // Zero or negative heights become 1.
  FItemHeight = height > 0 ? height : 1;
  if (Handle()) {
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, FItemHeight);
    Invalidate();
  }
}

int TPOListBox::ItemAtPos(int x, int y) const {
  if (!Handle()) return -1;
  const LRESULT r = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
  // LB_ITEMFROMPOINT sets the high word when the point lies outside the client area.
  if (HIWORD(r) != 0) return -1;  // outside every item
  const int index = LOWORD(r);
  // The nearest item index can still exceed the item count, so it is checked again.
  return index < Count() ? index : -1;
}

LRESULT TPOListBox::ReflectedMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  if (msg == WM_DRAWITEM) {
    handled = true;
    // Only this list paints its items; the system supplies the rectangle and state.
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
    return TRUE;
  }
  if (msg == WM_COMMAND && HIWORD(wp) == LBN_SELCHANGE) {
    handled = true;
    if (OnChange) OnChange(*this);
    return 0;
  }
  if (msg == WM_COMMAND && HIWORD(wp) == LBN_DBLCLK) {
    handled = true;
    if (OnDblClick) OnDblClick(*this);
    return 0;
  }
  return TNativeControl::ReflectedMessage(msg, wp, lp, handled);
}

void TPOListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  // The system can send -1 here, for instance to draw the focus of an empty list, which is why the
  // index is checked after the background fill.
  const int index = static_cast<int>(item.itemID);
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = Focused();
  PaintOwnerDrawItem(item, [&](Gdiplus::Graphics& canvas, int w, int h) {
    FillRect(canvas, ToRectF(0, 0, w, h), Color() == clNone ? clWhite : Color());
    if (index < 0 || index >= Count()) return;
    // A page handler replaces the default drawing completely, including the selection highlight.
    if (OnDrawItem) {
      OnDrawItem(*this, TListDrawInfo{canvas, index, w, h, selected, focused});
      return;
    }
    // The selection is paler when the list does not have the focus.
    if (selected) FillRect(canvas, ToRectF(0, 0, w, h), focused ? 0xDCE8F7 : 0xEEF2F8);
    TTextFormat format;
    format.Vert = TVertAlign::Center;
    format.Ellipsis = true;
    TFont font = Font();
    if (!Enabled()) font.Color = 0x8C96A5;
    // The text starts 6 px in and stops 4 px before the right edge, cut with an ellipsis.
    DrawText(canvas, FItems[static_cast<size_t>(index)].Text, font, ToRectF(6, 0, w - 10, h), format);
  });
}
