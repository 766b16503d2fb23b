/*
 * Turns the item list into a native popup menu each time it is shown, tracks it modally under a
 * hidden owner window, and runs the chosen item afterwards. Command IDs are the item index plus
 * one, so 0 can mean nothing was chosen. The owner window forwards menu measure and draw messages
 * to the virtual hooks that a derived menu overrides.
 */
#include "PopupMenu.h"

#include "StringConv.h"
#include "Window.h"

// A hidden top-level window: it owns the native menu while it shows (the
// tray needs a foreground window of the program for that) and passes the
// owner-draw messages to the menu object.
class TPopupMenu::TOwnerWindow : public TWindow {
 public:
  explicit TOwnerWindow(TPopupMenu& menu) : FMenu(menu) {
    SetVisible(false);
    // The handle is created at construction, so Popup can make the window foreground and own the
    // menu straight away.
    CreateHandle(nullptr);
  }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    // A wParam of 0 marks the message as coming from a menu rather than from a control.
    if (msg == WM_MEASUREITEM && wp == 0) {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (mis->CtlType == ODT_MENU) {
        FMenu.MeasureItem(*mis);
        return TRUE;
      }
    }
    if (msg == WM_DRAWITEM && wp == 0) {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (dis->CtlType == ODT_MENU) {
        FMenu.DrawItem(*dis);
        return TRUE;
      }
    }
    return TWindow::HandleMessage(msg, wp, lp);
  }

 private:
  TPopupMenu& FMenu;
};

TPopupMenu::TPopupMenu() = default;
TPopupMenu::~TPopupMenu() = default;

TMenuItem& TPopupMenu::Add(const std::string& caption) {
  FItems.push_back(std::make_unique<TMenuItem>());
  FItems.back()->Caption = caption;
  return *FItems.back();
}

void TPopupMenu::Clear() { FItems.clear(); }

TMenuItem* TPopupMenu::Find(const std::string& name) {
  for (auto& item : FItems)
    if (!name.empty() && item->Name == name) return item.get();
  return nullptr;
}

void TPopupMenu::CheckRadio(TMenuItem& item) {
  item.RadioItem = true;
  item.Checked = true;
  for (auto& other : FItems)
    if (other.get() != &item && other->RadioItem && other->GroupIndex == item.GroupIndex) other->Checked = false;
}

HMENU TPopupMenu::BuildMenu() const {
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  for (size_t i = 0; i < FItems.size(); ++i) {
    const TMenuItem& item = *FItems[i];
    const std::wstring caption = Widen(item.ShortCut.empty() ? item.Caption : item.Caption + "\t" + item.ShortCut);
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_STRING;
    mii.fType = item.IsLine() ? MFT_SEPARATOR : MFT_STRING;
    if (item.RadioItem) mii.fType |= MFT_RADIOCHECK;
    if (OwnerDraw()) mii.fType |= MFT_OWNERDRAW;
    mii.fState = (item.Checked ? MFS_CHECKED : 0) | (item.Default ? MFS_DEFAULT : 0) |
                 (item.Enabled && !item.IsLine() ? 0 : MFS_DISABLED);
    // Item 0 gets ID 1, item 4 gets ID 5, and so on. Popup subtracts 1 to get the index back.
    mii.wID = static_cast<UINT>(i + 1);
    // The item index travels in the item data, for the owner-draw hooks.
    mii.dwItemData = i;
    mii.dwTypeData = const_cast<wchar_t*>(caption.c_str());
    InsertMenuItemW(menu, static_cast<UINT>(i), TRUE, &mii);
  }
  return menu;
}

void TPopupMenu::Popup(int x, int y, bool takeForeground) {
  // The owner window is made on the first Popup and reused afterwards.
  if (!FOwner) FOwner = std::make_unique<TOwnerWindow>(*this);
  HMENU menu = BuildMenu();
  if (!menu) return;
  if (takeForeground) SetForegroundWindow(FOwner->Handle());
  BeforePopup();
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, FOwner->Handle(), nullptr));
  AfterPopup();
  // Lets a menu opened from the notification area close properly.
  if (takeForeground) PostMessageW(FOwner->Handle(), WM_NULL, 0, 0);
  DestroyMenu(menu);
  // The click runs only after the native menu is destroyed, so a handler may Clear or rebuild the
  // items.
  if (chosen > 0) ClickItem(static_cast<int>(chosen) - 1);
}

void TPopupMenu::ClickItem(int index) {
  // Out-of-range indexes, disabled items and separators do nothing.
  if (index < 0 || index >= Count()) return;
  TMenuItem& item = Items(index);
  if (!item.Enabled || item.IsLine()) return;
  // A copy: the handler may change the menu.
  const auto handler = item.OnClick;
  if (handler) handler(item);
}
