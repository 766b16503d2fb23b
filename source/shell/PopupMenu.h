#pragma once
// A popup menu built from items the program describes: caption, tag, check
// and radio marks, default item, picture and click event. The native menu is
// made at each Popup and gone when it closes; a hidden window of its own owns
// it, so owner-drawn descendants get their measure and draw messages.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PNGButton.h"

class TPopupMenu;
class TWindow;

class TMenuItem {
 public:
  std::string Name;
  std::string Caption;  // "-" makes a separator
  std::string ShortCut;  // text shown at the right edge
  int Tag = 0;
  int GroupIndex = 0;   // radio items of one group exclude each other
  bool Checked = false;
  bool RadioItem = false;
  bool Default = false;  // drawn bold
  bool Enabled = true;
  TPicture Image;
  std::function<void(TMenuItem& Sender)> OnClick;

  bool IsLine() const { return Caption == "-"; }
};

class TPopupMenu {
 public:
  TPopupMenu();
  virtual ~TPopupMenu();
  TPopupMenu(const TPopupMenu&) = delete;
  TPopupMenu& operator=(const TPopupMenu&) = delete;

  // The new item lives as long as the menu or until Clear.
  TMenuItem& Add(const std::string& caption);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem& Items(int index) { return *FItems.at(static_cast<size_t>(index)); }
  const TMenuItem& Items(int index) const { return *FItems.at(static_cast<size_t>(index)); }
  // The first item of that name, or null.
  TMenuItem* Find(const std::string& name);

  // Checks a radio item and unchecks the other radio items of its group.
  void CheckRadio(TMenuItem& item);

  // Shows the menu at a screen point and waits until it closes; the chosen
  // item's OnClick runs afterwards. A menu opened from the notification area
  // takes the foreground first, or a click elsewhere would not close it.
  void Popup(int x, int y, bool takeForeground = false);
  // What choosing the item does.
  void ClickItem(int index);

 protected:
  virtual bool OwnerDraw() const { return false; }
  virtual void MeasureItem(MEASUREITEMSTRUCT& mis) {}
  virtual void DrawItem(const DRAWITEMSTRUCT& dis) {}
  // Runs around the native menu's modal loop.
  virtual void BeforePopup() {}
  virtual void AfterPopup() {}

 private:
  class TOwnerWindow;
  HMENU BuildMenu() const;

  std::vector<std::unique_ptr<TMenuItem>> FItems;
  std::unique_ptr<TOwnerWindow> FOwner;
};
