#include "MessageWait.h"

#include "MessagePump.h"
#include "UiThread.h"

namespace {

DWORD Remaining(ULONGLONG start, DWORD timeoutMs) {
  if (timeoutMs == INFINITE) return INFINITE;
  const ULONGLONG spent = GetTickCount64() - start;
  return spent >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - spent);
}

}  // namespace

DWORD WaitWithMessages(HANDLE handle, DWORD timeoutMs) {
  const ULONGLONG start = GetTickCount64();
  while (!ApplicationTerminated()) {
    const DWORD r = MsgWaitForMultipleObjects(1, &handle, FALSE, Remaining(start, timeoutMs), QS_ALLINPUT);
    if (r != WAIT_OBJECT_0 + 1) return r;
    ProcessMessages();
  }
  // The program is ending (its WM_QUIT stays queued): only the work the
  // worker hands over is run now.
  return WaitWithUiWork(handle, Remaining(start, timeoutMs));
}
