#pragma once
// Counts the paints of a window while the object lives: a thread of its own
// invalidates the window every 50 ms, and the window's WM_PAINT messages are
// counted on their way to its own procedure. Paints happen only while the
// window's thread processes messages, so the count tells whether it did.
#include <windows.h>

#include <atomic>
#include <thread>

class PaintCounter {
 public:
  // Made on the window's thread.
  explicit PaintCounter(HWND window);
  ~PaintCounter();
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  int Paints() const { return paints_.load(); }

 private:
  static LRESULT CALLBACK Count(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);

  HWND window_;
  std::atomic<int> paints_{0};
  std::atomic<bool> done_{false};
  std::thread invalidator_;
};
