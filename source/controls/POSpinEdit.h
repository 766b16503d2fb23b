#pragma once
// A number between MinValue and MaxValue with up and down arrows at its
// right. Arrows, the wheel and the Up, Down, Page Up, Page Down, Home and End
// keys change it; digits may be typed unless ReadOnly. OnChange fires on
// every change of the value.
#include <string>

#include "Window.h"

class TPOSpinEdit : public TWindow {
 public:
  TPOSpinEdit();

  int Value() const { return FValue; }
  void SetValue(int value);
  int MinValue() const { return FMin; }
  int MaxValue() const { return FMax; }
  void SetRange(int min, int max);
  int Increment() const { return FIncrement; }
  void SetIncrement(int value) { FIncrement = value > 0 ? value : 1; }
  // Typed digits beyond this many are ignored (0: no limit).
  void SetMaxLength(int digits) { FMaxLength = digits; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  // The value as shown.
  std::string Text() const;

  TNotifyEvent OnChange;

  static constexpr int kButtonWidth = 17;

 protected:
  void Paint(Gdiplus::Graphics& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseLeave() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(wchar_t& key) override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void FocusChanged(bool focused) override;

 private:
  enum Part { None, Up, Down };
  Part PartAt(int x, int y) const;
  void Step(int steps);
  void CommitTyped();

  int FValue = 0;
  int FMin = 0;
  int FMax = 100;
  int FIncrement = 1;
  int FMaxLength = 0;
  bool FReadOnly = false;
  Part FHot = None;
  Part FPressed = None;
  bool FTyping = false;  // digits being typed are shown instead of the value
  std::string FTyped;
};
