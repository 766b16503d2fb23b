#pragma once
// The owner-drawn popup menu of the tray: items drawn by the program on a
// side bar, a highlighted selection, thin separators and, when flat, a frame
// of the program's colours around the menu window.
#include "ControlTypes.h"
#include "Font.h"
#include "PopupMenu.h"

class TPOPopupMenu : public TPopupMenu {
 public:
  TPOPopupMenu();

  int MenuItemHeight = 23;
  int SeparatorHeight = 21;
  TColor BarColor;  // button face
  int BarWidth = 0;
  TColor Color = clWhite;
  TColor SeparatorColor;       // highlight
  TColor SelectedBorderColor;  // highlight
  TColor SelectedColor;        // highlight
  TColor SelectedFontColor = clWhite;
  TColor FontColor = clWhite;
  TColor BorderColor = clBlack;
  TColor FormColor;  // button face
  bool FlatMenu = false;
  std::string FontName = "Microsoft Sans Serif";
  int FontSize = 8;
  int FontCharset = 1;
  bool UseSystemFont = true;  // the system's menu font instead of FontName and FontSize

  // The font captions are drawn in (regular; the default item adds bold).
  TFont ItemFont() const;

  // Owner-draw handlers, public so that a rendering can be checked.
  void MeasureItem(MEASUREITEMSTRUCT& mis) override;
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  // The flat frame over a menu window's border, drawn on its window DC.
  void DrawFlatFrame(HDC dc, const RECT& windowRect) const;

 protected:
  bool OwnerDraw() const override { return true; }
  void BeforePopup() override;
  void AfterPopup() override;

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);

  HHOOK FHook = nullptr;
};
