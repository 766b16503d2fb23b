#pragma once
// Puts a body into a response: HEAD, byte ranges (answered here, not by the
// HTTP library, so that an end past the last byte is cut to it), and the body
// faults of a FaultPlan.
#include <httplib.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FaultPlan.h"
#include "FileMapping.h"
#include "StopSignal.h"

namespace korvane {

struct BodySource {
  uint64_t size = 0;
  // Copies up to `length` bytes from `offset`; the count, or -1 on error.
  std::function<ssize_t(uint64_t offset, char* buffer, size_t length)> read;
};

BodySource FileBody(std::shared_ptr<FileHandle> file, uint64_t size);
BodySource TextBody(std::string text);
BodySource SharedBody(std::shared_ptr<const std::string> bytes);

struct BodyOptions {
  std::string contentType = "application/octet-stream";
  bool ranges = false;                 // whether Range requests are honoured
  std::optional<std::time_t> modified;  // Last-Modified
  std::optional<std::string> etag;      // strong entity tag, quotes included
};

// A strong entity tag for a file: it changes when the file is replaced or
// rewritten, even with the same size within the same second.
std::string FileEntityTag(uint64_t size, std::time_t seconds, long nanoseconds, uint64_t inode);

// Whether an If-Range value still names the body the options describe: a
// strong entity tag equal to ours, or exactly our Last-Modified date. Weak
// tags never match (a range of a weakly equal body could mix two files).
bool IfRangeHolds(const std::string& value, const BodyOptions& options);

void SendBody(const httplib::Request& request, httplib::Response& response, BodySource body,
              const BodyOptions& options, const FaultPlan* faults, StopSignal& stop);

std::string HttpDate(std::time_t t);

}  // namespace korvane
