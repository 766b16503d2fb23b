#pragma once
// A list of texts, each with an object of the page's choice, drawn by the
// page (OnDrawItem) or as plain text with a highlighted selection. The system
// list box underneath handles keyboard, scrolling and selection.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "NativeControl.h"

class TPOListBox;

struct TPOListItem {
  std::string Text;
  std::any Object;
};

struct TListDrawInfo {
  Gdiplus::Graphics& Canvas;
  int Index;
  int Width;
  int Height;
  bool Selected;
  bool Focused;  // the list has the focus
};
using TListDrawItemEvent = std::function<void(TPOListBox& Sender, const TListDrawInfo& Info)>;

class TPOListBox : public TNativeControl {
 public:
  TPOListBox();

  int Count() const { return static_cast<int>(FItems.size()); }
  const TPOListItem& Item(int index) const { return FItems.at(static_cast<size_t>(index)); }
  int AddItem(const std::string& text, std::any object = {});
  void Delete(int index);
  void Clear();
  template <class T>
  const T* Object(int index) const {
    return index >= 0 && index < Count() ? std::any_cast<T>(&FItems[static_cast<size_t>(index)].Object) : nullptr;
  }

  // The selected item, -1 when none.
  int ItemIndex() const;
  void SetItemIndex(int index);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int height);
  // The item at a client point, or -1.
  int ItemAtPos(int x, int y) const;

  TListDrawItemEvent OnDrawItem;
  // The selection changed by the user.
  TNotifyEvent OnChange;

 protected:
  void CreateWnd() override;
  LRESULT ReflectedMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 private:
  void DrawItem(const DRAWITEMSTRUCT& item);

  std::vector<TPOListItem> FItems;
  int FItemHeight = 20;
};
