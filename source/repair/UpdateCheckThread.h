#pragma once
// The start-up checks ask the maker's site one question each on a thread of
// their own. The user-interface thread waits a bounded time, its windows kept
// alive; a thread still busy then is left to finish by itself and frees its
// object when it ends (the thread holds a reference to it).
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "HttpExchange.h"

class TUpdateCheckThread : public std::enable_shared_from_this<TUpdateCheckThread> {
 public:
  // How long the user-interface thread waits for a check.
  static constexpr DWORD kWaitMs = 10000;
  // The thread lingers this long after a successful question.
  static constexpr DWORD kPauseMs = 1000;

  // pauseMs: how long the thread lingers after a successful question.
  explicit TUpdateCheckThread(DWORD pauseMs = kPauseMs);
  virtual ~TUpdateCheckThread() = default;
  TUpdateCheckThread(const TUpdateCheckThread&) = delete;
  TUpdateCheckThread& operator=(const TUpdateCheckThread&) = delete;

  // Starts the thread and waits up to timeoutMs for it to end, processing
  // window messages meanwhile. True when it ended in time.
  bool StartAndWait(DWORD timeoutMs = kWaitMs);
  // What the check found; false until it found something.
  bool Flag() const { return FFlag.load(); }

 protected:
  // Asks the question and sets the flag; what it throws ends the thread with
  // the flag unchanged.
  virtual void Execute() = 0;
  void SetFlag(bool value) { FFlag.store(value); }
  // The body of a GET (redirects followed); throws on any failure.
  std::string Get(const std::string& url) const;

  // The client's settings: bounded waits, so that a silent server lets the
  // thread end soon after its waiter gave up.
  THttpRequestSpec FCheckVerHttp;

 private:
  static unsigned __stdcall ThreadEntry(void* arg);
  void Run() noexcept;

  std::atomic<bool> FFlag{false};
  DWORD FPauseMs;
};
