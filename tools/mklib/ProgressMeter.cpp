#include "ProgressMeter.h"

#include <unistd.h>

namespace korvane {

ProgressMeter::ProgressMeter(std::FILE* out)
    : out_(out), terminal_(isatty(fileno(out)) == 1), start_(Clock::now()), last_(start_) {}

void ProgressMeter::Update(uint64_t files, uint64_t bytes, const std::string& current) {
  const auto now = Clock::now();
  // A terminal sees the line after half a second and then five times a second;
  // a log gets a line every five seconds.
  const auto firstAfter = terminal_ ? std::chrono::milliseconds(500) : std::chrono::milliseconds(5000);
  const auto every = terminal_ ? std::chrono::milliseconds(200) : std::chrono::milliseconds(5000);
  if (now - start_ < firstAfter || now - last_ < every) return;
  last_ = now;
  std::string shown = current.size() > 50 ? "..." + current.substr(current.size() - 47) : current;
  std::fprintf(out_, terminal_ ? "\r%7llu files %9.1f MB  %-50s" : "%llu files, %.1f MB: %s\n",
               static_cast<unsigned long long>(files), bytes / 1048576.0, shown.c_str());
  std::fflush(out_);
  shown_ = true;
}

void ProgressMeter::Finish() {
  if (shown_ && terminal_) std::fputc('\n', out_);
  shown_ = false;
}

}  // namespace korvane
