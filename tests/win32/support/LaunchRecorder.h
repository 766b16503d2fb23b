#pragma once
// Records every program start instead of starting it, for the lifetime of
// the object; each start "succeeds".
#include <vector>

#include "ProgramLaunch.h"

class LaunchRecorder {
 public:
  LaunchRecorder();
  ~LaunchRecorder();
  LaunchRecorder(const LaunchRecorder&) = delete;
  LaunchRecorder& operator=(const LaunchRecorder&) = delete;

  const std::vector<LaunchRequest>& Started() const { return started_; }
  void Clear() { started_.clear(); }

 private:
  std::vector<LaunchRequest> started_;
  LaunchHandler previous_;
};
