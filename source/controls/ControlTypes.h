#pragma once
// Small value types shared by every window and control: colours, alignment,
// mouse and keyboard state, and the event signatures.
#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <functional>

#include "AlignLayout.h"

class TWindow;

// Colours are written 0xRRGGBB, as #RRGGBB in the design; clNone paints nothing.
using TColor = std::uint32_t;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;

constexpr TColor RgbColor(int r, int g, int b) {
  return (static_cast<TColor>(r & 0xFF) << 16) | (static_cast<TColor>(g & 0xFF) << 8) |
         static_cast<TColor>(b & 0xFF);
}
constexpr int RedOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>(c & 0xFF); }

// COLORREF (0x00BBGGRR, as stored by Windows and the skin file) and back.
constexpr COLORREF ToColorRef(TColor c) { return RGB(RedOf(c), GreenOf(c), BlueOf(c)); }
constexpr TColor FromColorRef(COLORREF c) { return RgbColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

inline Gdiplus::Color GdipColor(TColor c, BYTE alpha = 255) {
  return Gdiplus::Color(alpha, static_cast<BYTE>(RedOf(c)), static_cast<BYTE>(GreenOf(c)),
                        static_cast<BYTE>(BlueOf(c)));
}


enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys and mouse buttons held during an input message.
struct TShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool Left = false;
  bool Right = false;
  bool Middle = false;

  static TShiftState FromKeys(WPARAM mouseKeys);  // MK_* of a mouse message
  static TShiftState Current();                   // keyboard state now
};

using TNotifyEvent = std::function<void(TWindow& Sender)>;
using TMouseEvent =
    std::function<void(TWindow& Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TWindow& Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TWindow& Sender, WORD& Key, TShiftState Shift)>;
using TPaintEvent = std::function<void(TWindow& Sender, Gdiplus::Graphics& Canvas)>;
