#pragma once
// The system edit control inside the painted edit boxes: it keeps the
// keyboard, selection, clipboard and caret behaviour users know, while the
// box around it is painted. It reports text changes and takes its colours
// from its owner.
#include <functional>
#include <string>

#include "NativeControl.h"
#include "UniqueHandle.h"

class TNativeEdit : public TNativeControl {
 public:
  explicit TNativeEdit(bool multiLine);
  ~TNativeEdit() override;

  std::string Text() const;
  void SetText(const std::string& text);
  void SetReadOnly(bool value);
  void SetMaxLength(int length);
  void SetPassword(bool value);
  void SetColors(TColor text, TColor background);
  void SelectAll();

  std::function<void()> OnTextChange;
  // Enter in a single-line edit.
  std::function<void()> OnReturn;

 protected:
  DWORD ExtraStyles() const override;
  LRESULT ReflectedMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(wchar_t& key) override;
  LRESULT DialogCode() override;

 private:
  bool FMultiLine;
  TColor FTextColor = 0x444445;
  TColor FBackground = clWhite;
  TGdiObject<HBRUSH> FBrush;
};
