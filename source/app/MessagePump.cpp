/*
 * Pumps the calling thread's waiting messages and remembers, in a process-wide flag, that WM_QUIT
 * was met, so later waits can stop early.
 */
#include "MessagePump.h"

#include <windows.h>

#include <atomic>

namespace {
std::atomic<bool> g_terminated{false};
}  // namespace

bool ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      g_terminated = true;
      // Posting the quit again keeps the exit code for the outer message loop, which still has to
      // end.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

bool ApplicationTerminated() { return g_terminated; }

void ResetApplicationTerminatedForTesting() { g_terminated = false; }
