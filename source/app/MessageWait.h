#pragma once
// Waiting on the user-interface thread for a worker while the windows stay
// alive: every message is dispatched during the wait, clicks and paints
// included, so a page's Cancel button works while it waits.
#include <windows.h>

// Returns once the handle is signalled (WAIT_OBJECT_0), the time is up
// (WAIT_TIMEOUT) or the wait failed (WAIT_FAILED). The wait goes on after a
// WM_QUIT: what is waited for must end by itself or be told to.
DWORD WaitWithMessages(HANDLE handle, DWORD timeoutMs = INFINITE);
