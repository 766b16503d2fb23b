#include "RequestWatchdog.h"

#include <process.h>

#include <algorithm>
#include <condition_variable>
#include <stdexcept>
#include <thread>

#include "MessageWait.h"
#include "UiThread.h"
#include "UniqueHandle.h"

namespace {

constexpr DWORD kTickMs = 50;

// The one watchdog thread: looks at the armed watches every tick while there
// are any. Made once and never destroyed (its thread outlives static objects).
class TWatchdog {
 public:
  static TWatchdog& Instance() {
    static TWatchdog* instance = new TWatchdog;
    return *instance;
  }

  void Arm(const std::shared_ptr<TRequestWatch>& watch) {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FWatches.push_back(watch);
      if (!FStarted) {
        std::thread([this] { Loop(); }).detach();
        FStarted = true;
      }
    }
    FChanged.notify_one();
  }

 private:
  void Loop() {
    std::unique_lock<std::mutex> lock(FMutex);
    for (;;) {
      FChanged.wait(lock, [this] { return !FWatches.empty(); });
      FChanged.wait_for(lock, std::chrono::milliseconds(kTickMs));
      std::vector<std::weak_ptr<TRequestWatch>> watches;
      watches.swap(FWatches);
      lock.unlock();
      const ULONGLONG now = GetTickCount64();
      std::vector<std::weak_ptr<TRequestWatch>> still;
      for (auto& weak : watches) {
        const auto watch = weak.lock();
        if (watch && watch->Check(now)) still.push_back(std::move(weak));
      }
      lock.lock();
      FWatches.insert(FWatches.end(), still.begin(), still.end());
    }
  }

  std::mutex FMutex;
  std::condition_variable FChanged;
  std::vector<std::weak_ptr<TRequestWatch>> FWatches;
  bool FStarted = false;
};

struct TWork {
  std::function<void()> Run;
};

unsigned __stdcall WorkEntry(void* param) {
  std::unique_ptr<TWork> work(static_cast<TWork*>(param));
  try {
    work->Run();
  } catch (...) {
    // The work reports through its own state; nothing may escape the thread.
  }
  return 0;
}

}  // namespace

TRequestWatch::TRequestWatch(DWORD timeoutMs) : FTimeoutMs(timeoutMs), FDeadline(GetTickCount64() + timeoutMs) {}

std::shared_ptr<TRequestWatch> TRequestWatch::Start(DWORD timeoutMs) {
  auto watch = std::make_shared<TRequestWatch>(timeoutMs);
  TWatchdog::Instance().Arm(watch);
  return watch;
}

void TRequestWatch::Track(HINTERNET handle) {
  if (!handle) return;
  {
    std::lock_guard<std::mutex> lock(FMutex);
    if (!FFired) {
      FHandles.push_back(handle);
      return;
    }
  }
  // Opened after the time ran out: closed at once, like the others.
  InternetCloseHandle(handle);
}

void TRequestWatch::Feed() {
  std::lock_guard<std::mutex> lock(FMutex);
  FDeadline = GetTickCount64() + FTimeoutMs;
}

void TRequestWatch::Close(TInternetHandle& handle) {
  if (!handle) return;
  {
    std::lock_guard<std::mutex> lock(FMutex);
    const auto it = std::find(FHandles.begin(), FHandles.end(), handle.get());
    if (FFired && it == FHandles.end()) {
      // Closed by the watchdog already.
      (void)handle.release();
      return;
    }
    if (it != FHandles.end()) FHandles.erase(it);
  }
  // Outside the lock: closing may take a while (WinInet may read the rest of
  // an answer first), and the watchdog must not wait for it.
  handle.reset();
}

void TRequestWatch::Stop() {
  std::lock_guard<std::mutex> lock(FMutex);
  FStopped = true;
}

bool TRequestWatch::Fired() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return FFired;
}

bool TRequestWatch::Check(ULONGLONG now) {
  std::vector<HINTERNET> handles;
  {
    std::lock_guard<std::mutex> lock(FMutex);
    if (FStopped || FFired) return false;
    if (now < FDeadline) return true;
    FFired = true;
    FFiredAt = now;
    // Handles the owner closes from now on are taken as closed here.
    handles.swap(FHandles);
  }
  for (auto it = handles.rbegin(); it != handles.rend(); ++it) InternetCloseHandle(*it);
  return false;
}

bool RunWatched(const std::shared_ptr<TRequestWatch>& watch, std::function<void()> work,
                const std::function<bool()>& giveUp) {
  auto* param = new TWork{std::move(work)};
  const uintptr_t thread = _beginthreadex(nullptr, 0, &WorkEntry, param, 0, nullptr);
  if (!thread) {
    delete param;
    throw std::runtime_error("cannot start a request thread");
  }
  const TUniqueHandle handle(reinterpret_cast<HANDLE>(thread));
  // A thread with windows keeps them alive while it waits.
  const bool ui = IsUiThread() || IsGUIThread(FALSE);
  for (;;) {
    const DWORD r = ui ? WaitWithMessages(handle.get(), kTickMs) : WaitForSingleObject(handle.get(), kTickMs);
    if (r == WAIT_OBJECT_0) return true;
    if (r == WAIT_FAILED) return false;
    if (giveUp && giveUp()) return false;
    std::lock_guard<std::mutex> lock(watch->FMutex);
    if (watch->FFired && GetTickCount64() - watch->FFiredAt >= kWatchGraceMs) return false;
  }
}
