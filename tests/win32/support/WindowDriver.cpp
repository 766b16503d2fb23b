/*
 * Sends mouse and key messages straight to a window procedure with SendMessageW, so each handler
 * has already run when the call returns. It also compares the bitmaps windows render of
 * themselves. ClickAt and DoubleClickAt are built from the single mouse steps, and PumpUntil
 * dispatches the thread's messages until a condition holds or a deadline passes.
 */
#include "WindowDriver.h"

#include <algorithm>
#include <cstdlib>

#include "MessagePump.h"
#include "ShellMessages.h"

TTestHost::TTestHost(int width, int height) {
  SetBounds(0, 0, width, height);
  CreateHandle(nullptr);
}

LRESULT TMainWindowProbe::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // Only messages with WParam 1 are recorded, and every message still goes on to the host's own
  // handling.
  if (msg == WM_MAINMENU_STATE && wp == 1) MenuStates.push_back(lp);
  return TTestHost::HandleMessage(msg, wp, lp);
}

WindowTestBase::WindowTestBase() : host_(std::make_unique<TTestHost>()) {}

WindowTestBase::~WindowTestBase() { host_.reset(); }

namespace {
// Each coordinate is cast to short because mouse messages carry signed 16-bit positions, so
// negative values survive.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<short>(x), static_cast<short>(y)); }
}  // namespace

void MouseMoveTo(TWindow& w, int x, int y, WPARAM keys) {
  SendMessageW(w.Handle(), WM_MOUSEMOVE, keys, Point(x, y));
}

void MouseLeave(TWindow& w) { SendMessageW(w.Handle(), WM_MOUSELEAVE, 0, 0); }

void MouseDownAt(TWindow& w, int x, int y) {
  SendMessageW(w.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
}

void MouseUpAt(TWindow& w, int x, int y) { SendMessageW(w.Handle(), WM_LBUTTONUP, 0, Point(x, y)); }

void ClickAt(TWindow& w, int x, int y) {
  MouseMoveTo(w, x, y);
  MouseDownAt(w, x, y);
  MouseUpAt(w, x, y);
}

void DoubleClickAt(TWindow& w, int x, int y) {
  ClickAt(w, x, y);
  // The double click follows a full click, which gives the down, up, double-click, up order the
  // system itself sends.
  SendMessageW(w.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, Point(x, y));
  MouseUpAt(w, x, y);
}

void PressKey(TWindow& w, WORD key) {
  SendMessageW(w.Handle(), WM_KEYDOWN, key, 1);
  // For key-up, the LPARAM sets the previous-state and transition bits (30 and 31) with a repeat
  // count of 1.
  SendMessageW(w.Handle(), WM_KEYUP, key, 0xC0000001);
}

TColor PixelAt(Gdiplus::Bitmap& bitmap, int x, int y) {
  Gdiplus::Color c;
  bitmap.GetPixel(x, y, &c);
  return RgbColor(c.GetR(), c.GetG(), c.GetB());
}

TColor RenderedPixel(TWindow& w, int x, int y) {
  auto bitmap = w.RenderToBitmap();
  return PixelAt(*bitmap, x, y);
}

int DifferentPixels(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b) {
  const int w = static_cast<int>(std::min(a.GetWidth(), b.GetWidth()));
  const int h = static_cast<int>(std::min(a.GetHeight(), b.GetHeight()));
  int count = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const TColor p = PixelAt(a, x, y);
      const TColor q = PixelAt(b, x, y);
      // A pixel counts as different when its summed channel differences exceed 24. Only the area
      // the two bitmaps share is compared.
      if (std::abs(RedOf(p) - RedOf(q)) + std::abs(GreenOf(p) - GreenOf(q)) + std::abs(BlueOf(p) - BlueOf(q)) > 24)
        ++count;
    }
  return count;
}

bool PumpUntil(const std::function<bool()>& condition, DWORD limitMs) {
  const ULONGLONG deadline = GetTickCount64() + limitMs;
  while (!condition()) {
    if (GetTickCount64() > deadline) return false;
    ProcessMessages();
    Sleep(5);
  }
  return true;
}
