/*
 * Turns a BodySource, which is either a file read with pread or an immutable in-memory string,
 * into an httplib response. SendBody resolves Range and If-Range itself and sets the status (200,
 * 206 or 416) and the validator headers. It then hands a shared Transfer to a content provider,
 * which the library calls again and again with the count of bytes already sent. Transfer::Next
 * reads from first + sent, limited by the bytes left, one chunk, and any FaultPlan close or stall
 * point, and writes through the sink. A false result from Next ends the connection.
 */
#include "BodySender.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "RangeHeader.h"

namespace korvane {
namespace {

// Each read is capped at the size of the per-thread buffer, so Next never asks for more than
// ChunkBuffer holds.
constexpr size_t kChunk = 256 * 1024;

// The buffer is allocated once per thread, so providers running on different worker threads never
// share one; the pointer is only meant for the calling thread.
char* ChunkBuffer() {
  thread_local std::vector<char> buffer(kChunk);
  return buffer.data();
}

// State of one response's body as the library pulls it.
struct Transfer {
  BodySource body;
  uint64_t first = 0;   // body offset of the first byte sent
  uint64_t length = 0;  // bytes there are to send
  FaultPlan faults;
  bool stalled = false;
  StopSignal* stop = nullptr;

  // Sends the next piece of the body from `sent`; false ends the connection.
  bool Next(uint64_t sent, size_t wanted, httplib::DataSink& sink) {
    if (sent >= length) return false;  // a longer length was announced: cut it short
    // The clipping below makes sent land exactly on closeAfter: with closeAfter 5000 and sent
    // 4096, n becomes 904, and the next call returns false here.
    if (faults.closeAfter && sent >= *faults.closeAfter) return false;
    // The pause happens once per transfer; a false result from Sleep abandons the body.
    if (faults.stallAfter && !stalled && sent >= *faults.stallAfter) {
      stalled = true;
      if (!stop->Sleep(faults.stallMs)) return false;
    }
    // For example, wanted 1 MiB with 100 bytes left gives n = 100.
    uint64_t n = std::min<uint64_t>({wanted, length - sent, kChunk});
    if (faults.closeAfter) n = std::min(n, *faults.closeAfter - sent);
    // Clipping stops the read at stallAfter, so the pause starts at exactly that offset; once
    // stalled, this clip no longer applies.
    if (faults.stallAfter && !stalled) n = std::min(n, *faults.stallAfter - sent);
    char* buffer = ChunkBuffer();
    // first shifts ranged reads, so a 206 answer starting at 500 reads body offset 500 when sent
    // is 0.
    const ssize_t got = body.read(first + sent, buffer, static_cast<size_t>(n));
    // A short source (0) or a read error (-1) cannot meet the announced length, so the connection
    // is ended.
    if (got <= 0) return false;
    return sink.write(buffer, static_cast<size_t>(got));
  }
};

}  // namespace

// The shared FileHandle is captured, so the descriptor lives as long as the provider; pread leaves
// the file position alone, so concurrent reads do not interfere. size is taken as given.
BodySource FileBody(std::shared_ptr<FileHandle> file, uint64_t size) {
  BodySource source;
  source.size = size;
  source.read = [file](uint64_t offset, char* buffer, size_t length) -> ssize_t {
    return pread(file->Get(), buffer, length, static_cast<off_t>(offset));
  };
  return source;
}

BodySource TextBody(std::string text) { return SharedBody(std::make_shared<const std::string>(std::move(text))); }

// Reads at or past the end return 0, which Next treats as the end of the body.
BodySource SharedBody(std::shared_ptr<const std::string> shared) {
  BodySource source;
  source.size = shared->size();
  source.read = [shared](uint64_t offset, char* buffer, size_t length) -> ssize_t {
    if (offset >= shared->size()) return 0;
    const size_t n = std::min<size_t>(length, shared->size() - offset);
    std::copy_n(shared->data() + offset, n, buffer);
    return static_cast<ssize_t>(n);
  };
  return source;
}

// gmtime_r keeps concurrent workers from sharing a static struct tm.
std::string HttpDate(std::time_t t) {
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
  return text;
}

// Example: size 255, seconds 16, nanoseconds 0 and inode 10 give "ff-10-0-a" in quotes.
std::string FileEntityTag(uint64_t size, std::time_t seconds, long nanoseconds, uint64_t inode) {
  char text[96];
  std::snprintf(text, sizeof text, "\"%llx-%llx-%lx-%llx\"", static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(seconds), static_cast<unsigned long>(nanoseconds),
                static_cast<unsigned long long>(inode));
  return text;
}

// A date is compared as text against our own HttpDate, so any other spelling of the same time
// fails, and the whole body is sent.
bool IfRangeHolds(const std::string& value, const BodyOptions& options) {
  if (value.empty()) return false;
  if (value.front() == '"') return options.etag && value == *options.etag;
  if (value.rfind("W/", 0) == 0) return false;
  return options.modified && value == HttpDate(*options.modified);
}

void SendBody(const httplib::Request& request, httplib::Response& response, BodySource body,
              const BodyOptions& options, const FaultPlan* faults, StopSignal& stop) {
  // The library would slice the body again by the ranges it parsed itself
  // (without cutting an end past the last byte); this server answers them.
  const_cast<httplib::Request&>(request).ranges.clear();
  // HEAD is never given a range.
  const bool head = request.method == "HEAD";
  const FaultPlan plan = faults ? *faults : FaultPlan{};

  auto transfer = std::make_shared<Transfer>();
  transfer->length = body.size;
  transfer->faults = plan;
  transfer->stop = &stop;
  // 200 holds unless a satisfiable range below turns the answer into 206 or 416.
  response.status = 200;
  // A stale If-Range asks for the whole current body instead of a range.
  const bool rangeStillValid =
      !request.has_header("If-Range") || IfRangeHolds(request.get_header_value("If-Range"), options);
  if (options.ranges && !head && !plan.ignoreRange && request.has_header("Range") && rangeStillValid) {
    const RangeDecision range = ResolveRange(request.get_header_value("Range"), body.size);
    if (range.kind == RangeKind::Unsatisfiable) {
      response.status = 416;
      response.set_header("Content-Range", "bytes */" + std::to_string(body.size));
      response.set_content("Range Not Satisfiable\n", "text/plain; charset=utf-8");
      return;
    }
    if (range.kind == RangeKind::Partial) {
      response.status = 206;
      transfer->first = range.first;
      transfer->length = range.length;
      // For example, first 100 and length 50 of a 1000-byte body give "bytes 100-149/1000".
      response.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                               std::to_string(range.first + range.length - 1) + "/" +
                                               std::to_string(body.size));
    }
  }
  response.set_header("Accept-Ranges", options.ranges ? "bytes" : "none");
  if (options.modified) response.set_header("Last-Modified", HttpDate(*options.modified));
  if (options.etag) response.set_header("ETag", *options.etag);
  // body is moved only after its size has been used above.
  transfer->body = std::move(body);

  // With noLength there is no Content-Length; the provider marks the end itself once sent reaches
  // length.
  if (plan.noLength) {
    response.set_chunked_content_provider(options.contentType, [transfer](size_t sent, httplib::DataSink& sink) {
      if (sent >= transfer->length) {
        sink.done();
        return true;
      }
      return transfer->Next(sent, kChunk, sink);
    });
    return;
  }
  // declaredLength may differ from the real length; Next cuts the body off when it is longer.
  const uint64_t announced = plan.declaredLength.value_or(transfer->length);
  // A zero length gets plain empty content, with no provider.
  if (announced == 0) {
    response.set_content("", options.contentType);
    return;
  }
  response.set_content_provider(static_cast<size_t>(announced), options.contentType,
                                [transfer](size_t sent, size_t wanted, httplib::DataSink& sink) {
                                  return transfer->Next(sent, wanted, sink);
                                });
}

}  // namespace korvane
