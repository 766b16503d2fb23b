#include "MessageWait.h"

#include "MessagePump.h"
#include "UiThread.h"

DWORD WaitWithMessages(HANDLE handle) {
  while (!ApplicationTerminated()) {
    const DWORD r = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT);
    if (r != WAIT_OBJECT_0 + 1) return r;
    ProcessMessages();
  }
  // The program is ending (its WM_QUIT stays queued): only the work the
  // worker hands over is run now.
  return WaitWithUiWork(handle, INFINITE);
}
