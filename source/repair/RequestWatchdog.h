#pragma once
// Time-outs that hold whatever WinInet does. Its connect time-out does not
// fire under Wine: against a listener that never completes the handshake a
// request waited over two minutes, whatever time-out was set. So every
// request is watched here as well:
//
// - TRequestWatch: the handles of one request. When the request has been
//   neither answered nor sent data (Feed) within its time-out, the watchdog
//   thread closes them, which on Windows makes the blocked call return.
// - RunWatched: runs the blocking part of a request on a worker thread and
//   waits for it, processing window messages when called on a thread with
//   windows (the user-interface thread, or a test's), until it ends or one second after its watch fired.
//   Then the caller goes on; the worker (under Wine still blocked: closing the
//   handles does not end its call) finishes alone later, so it must own all
//   it touches (shared state, no references into the caller).
//
// Every close of a watched handle goes through its watch, so a handle the
// watchdog closed is never closed again (its value may belong to another
// request by then).
#include <windows.h>
#include <wininet.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "UniqueHandle.h"

class TRequestWatch {
 public:
  // Armed at once; the countdown starts now.
  static std::shared_ptr<TRequestWatch> Start(DWORD timeoutMs);

  // A handle to close when the time runs out (in reverse order of tracking).
  void Track(HINTERNET handle);
  // The request made progress: the countdown starts again.
  void Feed();
  // The owner's close of a handle, tracked or not.
  void Close(TInternetHandle& handle);
  // No more firing; handles still tracked stay the owner's to close.
  void Stop();
  bool Fired() const;
  DWORD TimeoutMs() const { return FTimeoutMs; }

  // Run by the watchdog thread: closes the handles once the time has run
  // out. True while the watch needs watching.
  bool Check(ULONGLONG now);

  explicit TRequestWatch(DWORD timeoutMs);

 private:
  mutable std::mutex FMutex;
  const DWORD FTimeoutMs;
  ULONGLONG FDeadline;
  ULONGLONG FFiredAt = 0;
  bool FFired = false;
  bool FStopped = false;
  std::vector<HINTERNET> FHandles;

  friend bool RunWatched(const std::shared_ptr<TRequestWatch>&, std::function<void()>, const std::function<bool()>&);
};

// How long a caller waits for a worker after its watch fired (with the
// watchdog's tick, within a second past the time-out).
inline constexpr DWORD kWatchGraceMs = 500;

// Runs `work` on a worker thread and waits as described above; `giveUp`,
// when given, is asked every 100 ms whether the caller stops waiting anyway.
// True when the work ended; false when the caller gave up on it. Throws
// std::runtime_error when no thread can be started.
bool RunWatched(const std::shared_ptr<TRequestWatch>& watch, std::function<void()> work,
                const std::function<bool()>& giveUp = nullptr);
