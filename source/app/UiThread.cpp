/*
 * The thread that constructs TUiDispatcher becomes the user-interface thread: it gets a
 * message-only window whose WindowProc runs work handed over through two private messages.
 * RunOnUiThread sends kRunMessage with a SyncCall that lives on the caller's stack, then blocks
 * until the call returns and carries any exception back. PostToUiThread posts kPostMessage with a
 * function on the heap, which WindowProc deletes after running it. The window and thread id are
 * kept in atomics; the constructor sets them, the destructor clears them, and every worker-side
 * call reads them first. WaitWithUiWork lets the user-interface thread serve sent calls while it
 * waits on a handle.
 */
#include "UiThread.h"

#include <atomic>
#include <exception>
#include <memory>
#include <stdexcept>

#include "Application.h"

namespace {

constexpr wchar_t kClassName[] = L"KorvaneUiDispatcher";
constexpr UINT kRunMessage = WM_APP + 1;   // lParam: SyncCall*, sent
constexpr UINT kPostMessage = WM_APP + 2;  // lParam: std::function<void()>*, posted

// These are atomics because worker threads read them while the user-interface thread sets and
// clears them.
std::atomic<HWND> g_window{nullptr};
std::atomic<DWORD> g_thread{0};

// Lives on the stack of the thread inside RunOnUiThread. The pointer stays valid because
// SendMessageW returns only after WindowProc has filled it in.
struct SyncCall {
  const std::function<void()>* Work = nullptr;
  std::exception_ptr Error;
  bool Done = false;
};

using PostedWork = std::function<void()>;

}  // namespace

TUiDispatcher::TUiDispatcher() {
  // A second dispatcher would overwrite the globals of the first, so construction is refused.
  if (g_window.load()) throw std::logic_error("a user-interface dispatcher already exists");
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &TUiDispatcher::WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);  // fails harmlessly when already registered
  FHandle = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            wc.hInstance, nullptr);
  if (!FHandle) throw std::runtime_error("cannot create the user-interface dispatch window");
  g_thread = GetCurrentThreadId();
  g_window = FHandle;
}

TUiDispatcher::~TUiDispatcher() {
  // The globals are cleared first, so later PostToUiThread calls return false and RunOnUiThread
  // calls throw. Each queued function found afterwards is deleted through its unique_ptr.
  g_window = nullptr;
  g_thread = 0;
  MSG msg;
  while (PeekMessageW(&msg, FHandle, kPostMessage, kPostMessage, PM_REMOVE))
    std::unique_ptr<PostedWork> dropped(reinterpret_cast<PostedWork*>(msg.lParam));
  DestroyWindow(FHandle);
}

LRESULT CALLBACK TUiDispatcher::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kRunMessage: {
      auto* call = reinterpret_cast<SyncCall*>(lp);
      try {
        (*call->Work)();
      } catch (...) {
        // The exception is stored, not thrown, so it crosses back and is rethrown on the thread
        // waiting in RunOnUiThread instead of leaving the window procedure.
        call->Error = std::current_exception();
      }
      call->Done = true;
      return 0;
    }
    case kPostMessage: {
      // Owning the posted function here deletes it whether the work returns or throws.
      std::unique_ptr<PostedWork> work(reinterpret_cast<PostedWork*>(lp));
      try {
        (*work)();
      } catch (...) {
        HandleException(std::current_exception());
      }
      return 0;
    }
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

bool IsUiThread() {
  const DWORD ui = g_thread.load();
  // Zero means there is no dispatcher, and then no thread counts as the user-interface thread.
  return ui != 0 && ui == GetCurrentThreadId();
}

void RunOnUiThread(const std::function<void()>& work) {
  if (IsUiThread()) {
    work();
    return;
  }
  SyncCall call;
  call.Work = &work;
  // SendMessageW blocks until WindowProc returns. Done stays false when there is no window or the
  // message never reaches it, and the next line turns that into an error.
  if (HWND window = g_window.load()) SendMessageW(window, kRunMessage, 0, reinterpret_cast<LPARAM>(&call));
  if (!call.Done) throw std::runtime_error("the user-interface thread is not running");
  if (call.Error) std::rethrow_exception(call.Error);
}

bool PostToUiThread(std::function<void()> work) {
  HWND window = g_window.load();
  if (!window) return false;
  auto owned = std::make_unique<PostedWork>(std::move(work));
  // If the post fails, owned still holds the function and frees it on return.
  if (!PostMessageW(window, kPostMessage, 0, reinterpret_cast<LPARAM>(owned.get()))) return false;
  owned.release();  // the dispatch window frees it
  return true;
}

DWORD WaitWithUiWork(HANDLE handle, DWORD timeoutMs) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    DWORD remaining = INFINITE;
    if (timeoutMs != INFINITE) {
      const ULONGLONG spent = GetTickCount64() - start;
      // The time already spent is subtracted, so serving sent messages does not lengthen the
      // timeout: with 1000 ms and 300 spent, the wait continues for 700.
      remaining = spent >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - spent);
    }
    const DWORD r = MsgWaitForMultipleObjects(1, &handle, FALSE, remaining, QS_SENDMESSAGE);
    // Any result other than "a message was sent" ends the wait: the object was signalled, the time
    // ran out, or the wait failed.
    if (r != WAIT_OBJECT_0 + 1) return r;
    // Peeking delivers the messages other threads are sending to this one.
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}
