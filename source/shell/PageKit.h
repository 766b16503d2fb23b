#pragma once
// What every page draws its controls with: the page font and the picture
// button. BaseFrm.h includes this header, so a page has it with its base.
#include <functional>
#include <initializer_list>
#include <string>

#include <windows.h>
#include <gdiplus.h>

#include "ControlTypes.h"
#include "Font.h"

class TPNGButton;
class TWindow;

// Grey-black text of the pages.
constexpr TColor kPageTextColor = 0x444445;
// Frames around the pages' panels.
constexpr TColor kPageFrameColor = 0xC0C8DB;
// Captions of picture buttons.
constexpr TColor kPageButtonTextColor = 0x3A3A3A;

// The pages' face (Tahoma) at a size in points, bold or regular, in a colour.
TFont PageFont(float size, bool bold = false, TColor color = kPageTextColor);

// A picture button made in `parent`: named `name`, its three pictures
// `pictures` + "_normal", "_down" and "_over", sized to the normal picture,
// caption in bold `fontSize` points of kPageButtonTextColor; `onClick` runs
// on a click (may be empty). The window tree owns it.
TPNGButton* MakePageButton(TWindow& parent, const std::string& name, const std::string& pictures,
                           std::function<void()> onClick, float fontSize = 9);

// Picture buttons whose caption may outgrow the picture (long
// translations): WidenPageButtons lets them stretch with the picture's
// rounded ends kept, FitPageButtonsToCaptions sizes them to their captions
// (never narrower than the picture), at each language change.
void WidenPageButtons(std::initializer_list<TPNGButton*> buttons);
void FitPageButtonsToCaptions(std::initializer_list<TPNGButton*> buttons);

// A page panel over the whole client area of `box`: #C0C8DB behind a white
// rounded rectangle (radius 5) with a #C0C8DB border.
void PaintPagePanel(Gdiplus::Graphics& canvas, const TWindow& box);
