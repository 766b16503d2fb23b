/*
 * Builds the side menu from the configuration file and moves its buttons as items are opened.
 * CreateWnd reads the definition, LoadMenu adds each top item followed by its sub-items through
 * AddItem, which numbers and places every item, and FitHeight sizes the menu to what shows. A left
 * press on a top item puts every item back (Collapse), slides the later top items down (OpenBelow)
 * and shows only that item's sub-items. The release passes the item to MenuOnClick. Sub-items
 * start hidden under their top item, where they overlap the next top items until OpenBelow moves
 * those away.
 */
#include "POMenu.h"

#include <algorithm>

#include "Config.h"
#include "FileBytes.h"
#include "MenuDefinition.h"
#include "PictureNames.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"

namespace {

// Equal to the item height, so items stack with no gap: top items sit at 1, 33, 65 and so on.
constexpr int kItemPitch = TSE_MenuItem::kHeight;
constexpr int kSlidePauseMs = 10;

TFont MenuItemFont() {
  TFont font = MainWindowFont(12);
  font.Color = 0xC0E4F7;
  return font;
}

// Suspends the drawing of a window while its children move.
class TRedrawLock {
 public:
  // A null handle makes the lock do nothing at either end.
  explicit TRedrawLock(HWND hwnd) : FHwnd(hwnd) {
    if (FHwnd) SendMessageW(FHwnd, WM_SETREDRAW, FALSE, 0);
  }
  ~TRedrawLock() {
    if (!FHwnd) return;
    SendMessageW(FHwnd, WM_SETREDRAW, TRUE, 0);
    // Turning drawing back on does not repaint by itself, so the window and all its children are
    // invalidated and erased to show the moved items at once.
    RedrawWindow(FHwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
  }
  TRedrawLock(const TRedrawLock&) = delete;
  TRedrawLock& operator=(const TRedrawLock&) = delete;

 private:
  HWND FHwnd;
};

}  // namespace

// --- TSE_MenuItem ------------------------------------------------------------------

TSE_MenuItem::TSE_MenuItem(const std::string& ACaption, const std::string& AResName,
                           const std::string& ATypeName, int AParentIndex)
    : FParentIndex(AParentIndex),
      FMenuCaption(ACaption),
      FMenuType(GetMenuType(ATypeName)),
      FFuncTypeString(ATypeName) {
  SetTabStop(false);
  SetSize(kWidth, kHeight);
  SetFont(MenuItemFont());
  SetCaptionAlign(THorzAlign::Left);
  SetCaptionLeft(44);  // right of the glyph in the pictures
  SetCaption(ACaption);
  const ButtonPictureNames names = MenuPictures(AResName);
  FImageNormal = LoadSharedPicture(names.normal);
  FImageOver = LoadSharedPicture(names.over);
  FImagePressed = LoadSharedPicture(names.down);
  // The down picture is always the pressed one; ShowPressed swaps only the normal and over
  // pictures.
  SetImageNormal(FImageNormal);
  SetImageOver(FImageOver);
  SetImageDown(FImagePressed);
  // Only items of the search kind load this picture; Paint draws it at (3, 1) over the button.
  if (FMenuType == mftSearch) FWordMark = LoadSharedPicture("Zenquist");
}

TMenuFuncType TSE_MenuItem::GetMenuType(const std::string& AFuncName) {
  TMenuFuncType type;
  return MenuFuncTypeFromName(AFuncName, type) ? type : kNoMenuFuncType;
}

void TSE_MenuItem::SetMenuCaption(const std::string& caption) {
  FMenuCaption = caption;
  SetCaption(caption);
}

void TSE_MenuItem::ShowPressed(bool pressed) {
  SetImageNormal(pressed ? FImagePressed : FImageNormal);
  SetImageOver(pressed ? FImagePressed : FImageOver);
}

void TSE_MenuItem::Paint(Gdiplus::Graphics& canvas) {
  TPNGButton::Paint(canvas);
  if (FWordMark) DrawPicture(canvas, FWordMark.get(), 3, 1);
}

// --- TSEM_Menu -----------------------------------------------------------------------

TSEM_Menu::TSEM_Menu(HWND AHandle) : FMainHandle(AHandle) { SetColor(kColor); }

void TSEM_Menu::CreateWnd() {
  TMenuDefinition definition;
  try {
    // A read or parse failure that throws a std::exception leaves the definition as
    // default-constructed, and LoadMenu still runs with it.
    definition = ParseMenuDefinition(ReadFileBytes(AppConfigFileName()));
  } catch (const std::exception&) {
    // No file: an empty menu.
  }
  LoadMenu(definition);
}

std::string TSEM_Menu::CaptionOf(const std::string& typeName) const {
  // The search item, and every item when ProcessObjectsExist returns false, get an empty caption;
  // otherwise the type text is the key in the section "TPOMenu".
  if (TSE_MenuItem::GetMenuType(typeName) == mftSearch || !ProcessObjectsExist()) return "";
  return MultiLanguage().LanguageItems("TPOMenu", typeName);
}

void TSEM_Menu::LoadMenu(const TMenuDefinition& definition) {
  // The count the definition gives, which need not match the number of items made.
  FMenuCount = definition.Count;
  for (const TMenuEntryDef& entry : definition.Items) {
    TSE_MenuItem& top = AddItem(entry, -1);
    // A sub-item's parent index is its top item's FItemIndex, not its place in FList.
    for (const TMenuEntryDef& sub : entry.Children) AddItem(sub, top.FItemIndex);
  }
  FitHeight();
}

TSE_MenuItem& TSEM_Menu::AddItem(const TMenuEntryDef& entry, int AParentIndex) {
  auto owned = std::make_unique<TSE_MenuItem>(CaptionOf(entry.Type), entry.Res, entry.Type, AParentIndex);
  TSE_MenuItem& item = *owned;
  int siblings = 0;
  int topItems = 0;
  TSE_MenuItem* parent = nullptr;
  TSE_MenuItem* previousSub = nullptr;
  for (TSE_MenuItem* other : FList) {
    if (other->FParentIndex == AParentIndex) ++siblings;
    if (!other->IsChild()) {
      ++topItems;
      if (other->FItemIndex == AParentIndex) parent = other;
    } else if (other->FParentIndex == AParentIndex) {
      previousSub = other;
    }
  }
  // FItemIndex counts the items sharing the parent index, so top items are numbered 1, 2, 3 and
  // each top item's sub-items again from 1.
  item.FItemIndex = siblings + 1;
  const int left = (Width() - TSE_MenuItem::kWidth) / 2;
  int top;
  if (AParentIndex < 0) {
    top = kItemPitch * topItems + 1;
  } else {
    // One pitch below the previous sub-item of the same parent, or below the parent: with the
    // parent at 1, its sub-items go to 33 and 65, where the next top items are.
    top = (previousSub ? previousSub->FOriginPos.y : parent ? parent->FOriginPos.y : 1) + kItemPitch;
    item.SetVisible(false);
    item.FisVisible = false;
    if (parent) ++parent->FChildCount;
  }
  item.SetBounds(left, top, TSE_MenuItem::kWidth, TSE_MenuItem::kHeight);
  item.FOriginPos = {left, top};
  // Only the left button reacts; the press changes looks and layout, the release reports the
  // click.
  item.OnMouseDown = [this](TWindow& sender, TMouseButton button, TShiftState, int, int) {
    if (button == mbLeft) MenuItemMouseDown(static_cast<TSE_MenuItem&>(sender));
  };
  item.OnMouseUp = [this](TWindow& sender, TMouseButton button, TShiftState, int, int) {
    if (button == mbLeft) MenuItemMouseUp(static_cast<TSE_MenuItem&>(sender));
  };
  Adopt(std::move(owned));
  item.CreateHandle(this);
  // Items added while the menu is disabled start disabled too.
  item.SetEnabled(FEnabled);
  // FList holds plain pointers; Adopt passed ownership to the menu window.
  FList.push_back(&item);
  return item;
}

void TSEM_Menu::Collapse() {
  TRedrawLock lock(Handle());
  for (TSE_MenuItem* item : FList) {
    item->SetBounds(item->FOriginPos.x, item->FOriginPos.y, item->Width(), item->Height());
    item->ShowPressed(false);
  }
}

void TSEM_Menu::OpenBelow(TSE_MenuItem& item) {
  const auto self = std::find(FList.begin(), FList.end(), &item);
  std::vector<TSE_MenuItem*> following;
  for (auto it = self + 1; it != FList.end(); ++it)
    if (!(*it)->IsChild()) following.push_back(*it);
  // Nothing moves when the item has no sub-items or no top item follows it.
  if (item.FChildCount == 0 || following.empty()) return;
  // Trace: a top item at 1 with two sub-items gives 65; the next top item at 33 moves to 65, then
  // to 97, just under the second sub-item.
  const int lastSubTop = item.Top() + kItemPitch * item.FChildCount;
  while (following.front()->Top() <= lastSubTop) {
    for (TSE_MenuItem* next : following) next->SetTop(next->Top() + kItemPitch);
    FitHeight();
    // Each step resizes the menu, repaints the top-level window and pauses, so the slide can be
    // seen.
    if (HWND root = GetAncestor(Handle(), GA_ROOT)) UpdateWindow(root);
    Sleep(kSlidePauseMs);
  }
}

void TSEM_Menu::FitHeight() {
  int bottom = 0;
  for (TSE_MenuItem* item : FList)
    if (item->Visible() || !item->IsChild()) bottom = std::max(bottom, item->Top() + item->Height());
  SetHeight(FList.empty() ? 0 : bottom + 1);
}

void TSEM_Menu::MenuItemMouseDown(TSE_MenuItem& item) {
  if (!item.IsChild()) {
    // Collapse first so that OpenBelow starts from every item's original place.
    Collapse();
    OpenBelow(item);
    for (TSE_MenuItem* other : FList) {
      if (other->IsChild()) {
        const bool mine = other->FParentIndex == item.FItemIndex;
        // Its own sub-items go to the back of the z-order; sub-items of every other top item are
        // hidden.
        if (mine) other->SendToBack();
        other->SetVisible(mine);
        other->FisVisible = mine;
      } else {
        other->ShowPressed(other == &item);
      }
    }
    FitHeight();
  } else {
    // Pressing a sub-item changes only the sub-items' looks; its top item keeps its pressed look.
    for (TSE_MenuItem* other : FList)
      if (other->IsChild()) other->ShowPressed(other == &item);
  }
  Invalidate();
}

void TSEM_Menu::MenuItemMouseUp(TSE_MenuItem& item) {
  // Without a handler the click is dropped and SelectedMenu stays as it was.
  if (!MenuOnClick) return;
  MenuOnClick(item);
  FSelectedMenu = &item;
}

void TSEM_Menu::CurrentClick(TMenuFuncType AMenuType) {
  const auto found = std::find_if(FList.begin(), FList.end(),
                                  [AMenuType](TSE_MenuItem* item) { return item->FMenuType == AMenuType; });
  if (found == FList.end()) return;
  TSE_MenuItem& item = **found;
  // A sub-item's top item, found as the top item whose FItemIndex is its parent index, is pressed
  // and released first so the sub-items are open and shown.
  if (item.IsChild()) {
    for (TSE_MenuItem* top : FList) {
      if (!top->IsChild() && top->FItemIndex == item.FParentIndex) {
        MenuItemMouseDown(*top);
        MenuItemMouseUp(*top);
        break;
      }
    }
  }
  MenuItemMouseDown(item);
  MenuItemMouseUp(item);
}

void TSEM_Menu::LanguageChanged(TPOMultiLanguage& Sender) {
  for (TSE_MenuItem* item : FList) {
    // The search item stays without caption, as in CaptionOf, but here ProcessObjectsExist is not
    // asked.
    item->SetMenuCaption(item->FMenuType == mftSearch ? "" : Sender.LanguageItems("TPOMenu", item->FFuncTypeString));
    item->Repaint();
  }
}

void TSEM_Menu::SetEnabled(bool AEnabled) {
  // Setting the same state again touches no item.
  if (AEnabled == FEnabled) return;
  FEnabled = AEnabled;
  for (TSE_MenuItem* item : FList) item->SetEnabled(AEnabled);
}
