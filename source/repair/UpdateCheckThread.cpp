/*
 * Runs one check on its own thread, which holds a heap-allocated shared_ptr to the object and
 * frees it on exit, while the caller waits with window messages processed.
 */
#include "UpdateCheckThread.h"

#include <process.h>

#include "HttpText.h"
#include "MessageWait.h"
#include "UniqueHandle.h"

TUpdateCheckThread::TUpdateCheckThread(DWORD pauseMs) : FPauseMs(pauseMs) {
  FCheckVerHttp.ConnectTimeoutMs = kWaitMs;
  FCheckVerHttp.ReceiveTimeoutMs = kWaitMs;
}

bool TUpdateCheckThread::StartAndWait(DWORD timeoutMs) {
  // The thread owns one reference for as long as it runs.
  auto keep = std::make_unique<std::shared_ptr<TUpdateCheckThread>>(shared_from_this());
  TUniqueHandle thread(
      reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &ThreadEntry, keep.get(), 0, nullptr)));
  // If the thread did not start, keep still owns the reference and drops it here.
  if (!thread) return false;
  keep.release();
  // On a timeout the handle is closed here and the thread runs on alone.
  return WaitWithMessages(thread.get(), timeoutMs) == WAIT_OBJECT_0;
}

unsigned __stdcall TUpdateCheckThread::ThreadEntry(void* arg) {
  std::unique_ptr<std::shared_ptr<TUpdateCheckThread>> self(static_cast<std::shared_ptr<TUpdateCheckThread>*>(arg));
  (*self)->Run();
  return 0;
}

void TUpdateCheckThread::Run() noexcept {
  try {
    Execute();
    Sleep(FPauseMs);
  } catch (...) {
    // No answer: the flag stays as it was.
  }
}

std::string TUpdateCheckThread::Get(const std::string& url) const { return FetchHttpText(url, FCheckVerHttp); }
