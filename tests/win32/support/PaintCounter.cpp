/*
 * Subclasses the window to count WM_PAINT and starts a thread that invalidates it every 50 ms. The
 * destructor stops and joins that thread before it removes the subclass.
 */
#include "PaintCounter.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kSubclassId = 0x4B50;  // "KP"

}  // namespace

PaintCounter::PaintCounter(HWND window) : window_(window) {
  SetWindowSubclass(window_, &PaintCounter::Count, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  invalidator_ = std::thread([this] {
    while (!done_.load()) {
      InvalidateRect(window_, nullptr, FALSE);
      Sleep(50);
    }
  });
}

PaintCounter::~PaintCounter() {
  done_ = true;
  invalidator_.join();
  RemoveWindowSubclass(window_, &PaintCounter::Count, kSubclassId);
}

LRESULT CALLBACK PaintCounter::Count(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
  // self is the object passed as reference data to SetWindowSubclass; every message still goes on
  // to the window's own procedure.
  if (msg == WM_PAINT) ++reinterpret_cast<PaintCounter*>(self)->paints_;
  return DefSubclassProc(hwnd, msg, wp, lp);
}
