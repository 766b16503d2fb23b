#pragma once
// Progress of a long run on standard error: one line rewritten in place on a
// terminal, an occasional plain line otherwise. Silent for short runs.
#include <chrono>
#include <cstdio>
#include <string>

namespace korvane {

class ProgressMeter {
 public:
  explicit ProgressMeter(std::FILE* out);
  // Shows the counts when enough time has passed since the last line.
  void Update(uint64_t files, uint64_t bytes, const std::string& current);
  // Ends the in-place line, if one was shown.
  void Finish();

 private:
  using Clock = std::chrono::steady_clock;
  std::FILE* out_;
  bool terminal_;
  bool shown_ = false;
  Clock::time_point start_;
  Clock::time_point last_;
};

}  // namespace korvane
