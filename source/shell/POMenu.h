#pragma once
// The side menu of the main window (TSEM_Menu) and its buttons
// (TSE_MenuItem). The items come from the "menu" element of the
// configuration file; a top item with sub-items opens them below itself,
// sliding the following items down. A click reports the item to the main
// window, which shows the item's page.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuFuncType.h"
#include "PNGButton.h"

class TPOMultiLanguage;
struct TMenuDefinition;
struct TMenuEntryDef;

// A kind that names no page kind: its item opens no page.
constexpr TMenuFuncType kNoMenuFuncType = static_cast<TMenuFuncType>(255);

class TSE_MenuItem : public TPNGButton {
 public:
  TSE_MenuItem(const std::string& ACaption, const std::string& AResName, const std::string& ATypeName,
               int AParentIndex);

  // The kind of a "type" text, its case ignored; kNoMenuFuncType when none.
  static TMenuFuncType GetMenuType(const std::string& AFuncName);

  int ParentIndex() const { return FParentIndex; }
  bool IsChild() const { return FParentIndex >= 0; }
  int ItemIndex() const { return FItemIndex; }
  POINT OriginPos() const { return FOriginPos; }
  const std::string& MenuCaption() const { return FMenuCaption; }
  void SetMenuCaption(const std::string& caption);
  TMenuFuncType MenuType() const { return FMenuType; }
  int ChildCount() const { return FChildCount; }
  bool isVisible() const { return FisVisible; }
  const std::string& FuncTypeString() const { return FFuncTypeString; }

  static constexpr int kWidth = 244;
  static constexpr int kHeight = 32;

 protected:
  void Paint(Gdiplus::Graphics& canvas) override;

 private:
  friend class TSEM_Menu;
  // Selected look (the pressed picture in every state) or the item's own.
  void ShowPressed(bool pressed);

  int FParentIndex = -1;
  TPicture FImageOver;
  TPicture FImageNormal;
  TPicture FImagePressed;
  TPicture FWordMark;  // search item only
  int FItemIndex = 0;
  POINT FOriginPos{0, 0};
  std::string FMenuCaption;
  TMenuFuncType FMenuType = kNoMenuFuncType;
  int FChildCount = 0;
  bool FisVisible = true;
  std::string FFuncTypeString;
};

class TSEM_Menu : public TWindow {
 public:
  // AHandle: the main window, which the menu serves.
  explicit TSEM_Menu(HWND AHandle);

  // Selects the first item of that kind as a click would: a sub-item's top
  // item is pressed and released first, so both pages open in turn. Nothing
  // when no item has that kind.
  void CurrentClick(TMenuFuncType AMenuType);
  // Re-captions every item from the language section "TPOMenu".
  void LanguageChanged(TPOMultiLanguage& Sender);

  // The menu's enabled state is that of its items (it hides the window's own).
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AEnabled);

  // Items in creation order: top items each followed by their sub-items.
  int Count() const { return static_cast<int>(FList.size()); }
  TSE_MenuItem& Items(int index) const { return *FList.at(static_cast<size_t>(index)); }
  // The "items" elements read, shown or not.
  int MenuCount() const { return FMenuCount; }
  TSE_MenuItem* SelectedMenu() const { return FSelectedMenu; }
  HWND MainHandle() const { return FMainHandle; }

  // Runs with the released item.
  std::function<void(TSE_MenuItem& Sender)> MenuOnClick;

  static constexpr TColor kColor = 0xD9DEE7;

 protected:
  void CreateWnd() override;

 private:
  void LoadMenu(const TMenuDefinition& definition);
  TSE_MenuItem& AddItem(const TMenuEntryDef& entry, int AParentIndex);
  void MenuItemMouseDown(TSE_MenuItem& item);
  void MenuItemMouseUp(TSE_MenuItem& item);
  // Every item back to its place and look.
  void Collapse();
  // Slides the top items after `item` down until its sub-items fit above them.
  void OpenBelow(TSE_MenuItem& item);
  // The height that shows every visible item.
  void FitHeight();
  std::string CaptionOf(const std::string& typeName) const;

  std::vector<TSE_MenuItem*> FList;
  bool FEnabled = true;
  TSE_MenuItem* FSelectedMenu = nullptr;
  HWND FMainHandle = nullptr;  // the main window
  int FMenuCount = 0;
};
