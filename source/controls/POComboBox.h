#pragma once
// A drop-down list to choose one text from (not typed into): the system
// drop-down list with its items drawn in the page's font and colours.
#include <string>
#include <vector>

#include "NativeControl.h"

class TPOComboBox : public TNativeControl {
 public:
  TPOComboBox();

  void SetItems(const std::vector<std::string>& items);
  const std::vector<std::string>& Items() const { return FItems; }
  int AddItem(const std::string& text);
  void Clear();
  // The chosen item, -1 when none.
  int ItemIndex() const;
  void SetItemIndex(int index);
  std::string Text() const;

  // The user chose another item.
  TNotifyEvent OnChange;

 protected:
  void CreateWnd() override;
  LRESULT ReflectedMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;
  void FontChanged() override;

 private:
  void ApplyItemHeight();

  std::vector<std::string> FItems;
  int FPendingIndex = -1;
};
