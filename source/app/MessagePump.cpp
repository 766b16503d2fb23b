#include "MessagePump.h"

#include <windows.h>

#include <atomic>

namespace {
std::atomic<bool> g_terminated{false};
}  // namespace

void ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      g_terminated = true;
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool ApplicationTerminated() { return g_terminated; }

void ResetApplicationTerminatedForTesting() { g_terminated = false; }
