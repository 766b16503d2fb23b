#pragma once
// Faults a test asks the server to commit on one request, named in the target
// as a leading path part "/_fault/<spec>/" or a query parameter
// "_fault=<spec>", which the server takes off before serving. <spec> is a
// comma-separated list:
//   close=N      close the connection after N body bytes
//   stall=N      after N body bytes, send nothing for stallms (default 30000)
//   stallms=M    length of the stall in milliseconds
//   delay=M      wait M milliseconds before answering at all
//   length=N     announce a Content-Length of N whatever the body is
//   nolength     no Content-Length (HEAD, and GET sent chunked)
//   status=C     answer with status C (400..599) and an HTML page
//   norange      ignore the Range header (200 with the whole body)
//   redirect     answer 302 to the same target without the fault
//   loop         answer 302 to the very same target (an endless redirect)
//   times=K      commit the faults only on the first K requests of this
//                method and target; later ones are served normally
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

struct FaultPlan {
  std::optional<uint64_t> closeAfter;
  std::optional<uint64_t> stallAfter;
  uint32_t stallMs = 30000;
  std::optional<uint32_t> delayMs;
  std::optional<uint64_t> declaredLength;
  bool noLength = false;
  std::optional<int> status;
  bool ignoreRange = false;
  bool redirect = false;
  bool loop = false;
  std::optional<uint32_t> times;

  bool AffectsBody() const { return closeAfter || stallAfter || declaredLength || noLength; }
};

struct FaultParse {
  std::optional<FaultPlan> plan;
  std::string error;
};

FaultParse ParseFaultPlan(std::string_view spec);

struct FaultSelection {
  bool present = false;
  std::string spec;         // as written in the target
  std::string cleanTarget;  // the target without the fault selection
};

// Finds and removes the fault selection of a raw request target.
FaultSelection ExtractFaultSelection(std::string_view target);

// Counts requests per method and target for `times=K`. Thread-safe.
class FaultCounter {
 public:
  // True while the key has been seen at most `times` times (this one included).
  bool Take(const std::string& key, uint32_t times);

 private:
  std::mutex mutex_;
  std::map<std::string, uint32_t> seen_;
};

}  // namespace korvane
