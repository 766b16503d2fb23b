#pragma once
// A single-line edit box: the system edit inside a painted rounded frame
// whose border turns blue while the box has the focus. Without a frame the
// edit lies bare on the page's own painted frame.
#include <string>

#include "NativeEdit.h"
#include "Window.h"

class TPOEdit : public TWindow {
 public:
  TPOEdit();

  std::string Text() const;
  void SetText(const std::string& text);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  void SetMaxLength(int length);
  void SetPassword(bool value);
  bool Framed() const { return FFramed; }
  void SetFramed(bool value);
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor color);
  void SetFocusBorderColor(TColor color);
  void SelectAll();
  // The system edit inside (focus, tests).
  TNativeEdit& Field() { return *FField; }

  TNotifyEvent OnChange;
  // Enter pressed in the box.
  TNotifyEvent OnReturn;

 protected:
  // Where the system edit goes inside the box.
  virtual RECT FieldRect() const;
  virtual bool MultiLine() const { return false; }
  void CreateWnd() override;
  void Paint(Gdiplus::Graphics& canvas) override;
  void Resized() override;
  void FontChanged() override;
  void EnabledChanged() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

  void LayoutField();
  void ApplyColors();

 private:
  TNativeEdit* FField = nullptr;
  bool FFramed = true;
  bool FReadOnly = false;
  TColor FBorderColor = 0xA9B4C6;
  TColor FFocusBorderColor = 0x5B9BE0;
  std::string FPendingText;
};
