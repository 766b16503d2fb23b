#pragma once
// Raised once when the server is to stop; waits (injected delays and stalls)
// end early when it is.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace korvane {

class StopSignal {
 public:
  // Waits up to `ms`; false when the signal was raised meanwhile.
  bool Sleep(uint32_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return raised_; });
  }
  void Raise() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      raised_ = true;
    }
    changed_.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return raised_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool raised_ = false;
};

}  // namespace korvane
