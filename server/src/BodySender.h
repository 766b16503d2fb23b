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
};

void SendBody(const httplib::Request& request, httplib::Response& response, BodySource body,
              const BodyOptions& options, const FaultPlan* faults, StopSignal& stop);

std::string HttpDate(std::time_t t);

}  // namespace korvane
