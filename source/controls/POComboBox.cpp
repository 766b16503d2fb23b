/*
 * Wraps the system drop-down list, keeping the item texts in FItems. The window gets empty
 * owner-drawn entries only so that it knows the count, and WM_DRAWITEM paints each one from
 * FItems. Before a handle exists, the selection waits in FPendingIndex, and CreateWnd then adds
 * the entries, sets the item height and applies that selection.
 */
#include "POComboBox.h"

#include <cmath>

#include "Drawing.h"
#include "OwnerDrawItem.h"

TPOComboBox::TPOComboBox() : TNativeControl(L"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL) {
  SetSize(145, 200);  // the height includes the dropped list
}

void TPOComboBox::CreateWnd() {
  for (size_t i = 0; i < FItems.size(); ++i) SendMessageW(Handle(), CB_ADDSTRING, 0, 0);
  ApplyItemHeight();
  if (FPendingIndex >= 0) SetItemIndex(FPendingIndex);
}

void TPOComboBox::ApplyItemHeight() {
  if (!Handle()) return;
  // The font's point size becomes pixels at 96 per inch, with a quarter extra for line spacing and
  // 6 of padding: size 9 gives 9 * 96 / 72 * 1.25 = 15, plus 6 = 21.
  const int h = static_cast<int>(std::lround(Font().Size * 96 / 72 * 1.25f)) + 6;
  SendMessageW(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), h);  // the field
  SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, h);                        // the items
}

void TPOComboBox::FontChanged() {
  ApplyItemHeight();
  Invalidate();
}

void TPOComboBox::SetItems(const std::vector<std::string>& items) {
  Clear();
  for (const std::string& s : items) AddItem(s);
}

int TPOComboBox::AddItem(const std::string& text) {
  FItems.push_back(text);
  if (Handle()) SendMessageW(Handle(), CB_ADDSTRING, 0, 0);
  return static_cast<int>(FItems.size()) - 1;
}

void TPOComboBox::Clear() {
  FItems.clear();
  // Clearing also drops any selection that was waiting for the handle.
  FPendingIndex = -1;
  if (Handle()) SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
}

int TPOComboBox::ItemIndex() const {
  return Handle() ? static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)) : FPendingIndex;
}

void TPOComboBox::SetItemIndex(int index) {
  if (!Handle()) {
    FPendingIndex = index;
    return;
  }
  SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string TPOComboBox::Text() const {
  const int i = ItemIndex();
  // No selection or an index past the items gives an empty string.
  return i >= 0 && i < static_cast<int>(FItems.size()) ? FItems[static_cast<size_t>(i)] : std::string();
}

LRESULT TPOComboBox::ReflectedMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  if (msg == WM_COMMAND && HIWORD(wp) == CBN_SELCHANGE) {
    handled = true;
    if (OnChange) OnChange(*this);
    return 0;
  }
  if (msg == WM_DRAWITEM) {
    handled = true;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
    // itemID is -1 when there is nothing to draw, such as an empty list; only the background is
    // filled then.
    const int index = static_cast<int>(item.itemID);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool field = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    PaintOwnerDrawItem(item, [&](Gdiplus::Graphics& canvas, int w, int h) {
      // The closed field keeps a white background while the control lacks focus, even with an item
      // selected.
      TColor back = selected ? (field && !Focused() ? clWhite : 0xDCE8F7) : clWhite;
      if (!Enabled()) back = 0xF1F3F6;
      FillRect(canvas, ToRectF(0, 0, w, h), back);
      if (index < 0 || index >= static_cast<int>(FItems.size())) return;
      TFont font = Font();
      if (!Enabled()) font.Color = 0x8C96A5;
      TTextFormat format;
      format.Vert = TVertAlign::Center;
      format.Ellipsis = true;
      DrawText(canvas, FItems[static_cast<size_t>(index)], font, ToRectF(4, 0, w - 6, h), format);
    });
    // Tells the control the item was drawn.
    return TRUE;
  }
  return TNativeControl::ReflectedMessage(msg, wp, lp, handled);
}
