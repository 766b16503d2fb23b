#pragma once
// Keeping windows alive during long work on the user-interface thread.

// Dispatches every message waiting for the calling thread. A WM_QUIT met on
// the way marks the application as terminating and is posted again, so the
// outer message loop still ends. False when WM_QUIT arrived.
bool ProcessMessages();

// True once ProcessMessages has met WM_QUIT; loops that wait with messages
// stop waiting then.
bool ApplicationTerminated();

void ResetApplicationTerminatedForTesting();
