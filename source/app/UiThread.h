#pragma once
// Running work on the user-interface thread. The thread that creates the
// dispatcher becomes the user-interface thread; worker threads hand it work
// through a message-only window, either waiting for it (RunOnUiThread) or
// not (PostToUiThread). The work runs when that thread handles messages.
#include <windows.h>

#include <functional>

class TUiDispatcher {
 public:
  // One dispatcher exists at a time.
  TUiDispatcher();
  // Work still queued is dropped unrun.
  ~TUiDispatcher();
  TUiDispatcher(const TUiDispatcher&) = delete;
  TUiDispatcher& operator=(const TUiDispatcher&) = delete;

  HWND Handle() const { return FHandle; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND FHandle = nullptr;
};

// True on the thread of the current dispatcher.
bool IsUiThread();

// Runs work on the user-interface thread and waits for it; inline when
// called there. What work throws is thrown here. Throws std::runtime_error
// when there is no user-interface thread to run it.
void RunOnUiThread(const std::function<void()>& work);

// Queues work for the user-interface thread. False (work dropped) when there
// is none. An error thrown by the work is shown by HandleException.
bool PostToUiThread(std::function<void()> work);

// For the user-interface thread waiting on a worker: waits for the handle
// while running the RunOnUiThread calls of other threads, so a worker that
// synchronizes cannot deadlock the wait. Returns as WaitForSingleObject does.
DWORD WaitWithUiWork(HANDLE handle, DWORD timeoutMs);
