#pragma once
// Driving windows of the window layer through real messages, as a user
// would: pointer moves, presses, keys. Windows work under the null graphics
// driver; nothing is drawn on screen, so looks are checked on bitmaps that
// the windows render of themselves.
#include <windows.h>
#include <gdiplus.h>

#include <functional>
#include <memory>
#include <vector>

#include "ControlTypes.h"
#include "GdiplusSession.h"
#include "Window.h"

// A top-level window to put controls into.
class TTestHost : public TWindow {
 public:
  explicit TTestHost(int width = 800, int height = 600);
};

// A test's main window for pages: records what they ask of the side menu
// (WM_MAINMENU_STATE with WParam 1: 0 disable, 1 enable).
class TMainWindowProbe : public TTestHost {
 public:
  TMainWindowProbe() : TTestHost(760, 600) {}
  std::vector<LPARAM> MenuStates;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

// GDI+ and a host window for one test.
class WindowTestBase {
 protected:
  WindowTestBase();
  ~WindowTestBase();
  GdiplusSession gdiplus_;
  std::unique_ptr<TTestHost> host_;
};

void MouseMoveTo(TWindow& w, int x, int y, WPARAM keys = 0);
void MouseLeave(TWindow& w);
void MouseDownAt(TWindow& w, int x, int y);
void MouseUpAt(TWindow& w, int x, int y);
// Move, press and release at one point.
void ClickAt(TWindow& w, int x, int y);
void DoubleClickAt(TWindow& w, int x, int y);
void PressKey(TWindow& w, WORD key);

// The colour of one pixel of a rendering.
TColor PixelAt(Gdiplus::Bitmap& bitmap, int x, int y);
// The rendering of `w` now.
TColor RenderedPixel(TWindow& w, int x, int y);
// Pixels of two renderings that differ by more than a small tolerance.
int DifferentPixels(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b);

// Runs the thread's messages until the condition holds; false after the limit.
bool PumpUntil(const std::function<bool()>& condition, DWORD limitMs = 60000);
