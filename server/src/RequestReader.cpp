/*
 * Parses a request incrementally as a state machine. Feed takes the head line by line through
 * TakeHeadByte, RequestLine, HeaderField and EndOfHead, then either a counted body or the chunked
 * framing (ChunkSize, ChunkData, ChunkEnd, Trailer). Finish then rebuilds one message with a
 * single Content-Length. Every bound check ends in Refuse, which stops parsing and drops the bytes
 * held. Feed must be called again with later reads until the state leaves NeedMore.
 */
#include "RequestReader.h"

#include <algorithm>
#include <cctype>

#include "TextUtils.h"

namespace korvane {
namespace {

// A chunk-size line holds a hexadecimal number and maybe extensions.
constexpr size_t kMaxChunkSizeLine = 1024;
// Fifteen hex digits hold at most 60 bits, so stoull below cannot overflow a 64-bit size.
constexpr size_t kMaxChunkDigits = 15;

bool IsTokenChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsTokenChar); }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Line end taken off: CR LF or a bare LF.
std::string_view WithoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool HasControlChar(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
  });
}

bool MethodHasBody(std::string_view method) {
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" || method == "PRI";
}

}  // namespace

RequestReader::RequestReader(RequestLimits limits) : limits_(limits) {}

bool RequestReader::Refuse(int status) {
  state_ = State::Refused;
  refusal_ = status;
  line_.clear();
  head_.clear();
  body_.clear();
  return false;
}

// Body bytes are copied in blocks of up to remaining_; every other byte goes through one at a
// time, so each line is checked as it grows. Example, chunked "5\r\nhello\r\n0\r\n\r\n": the size
// line gives 5 bytes of ChunkData, and the empty line after them returns to ChunkSize. The 0 line
// starts the trailer, and its blank line finishes with Content-Length: 5.
size_t RequestReader::Feed(std::string_view bytes) {
  size_t used = 0;
  while (used < bytes.size() && state_ == State::NeedMore) {
    started_ = true;
    if (phase_ == Phase::Body || phase_ == Phase::ChunkData) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(remaining_, bytes.size() - used));
      body_.append(bytes.data() + used, n);
      used += n;
      remaining_ -= n;
      if (remaining_ == 0) {
        if (phase_ == Phase::Body) {
          Finish();
        } else {
          phase_ = Phase::ChunkEnd;
        }
      }
      continue;
    }
    const char c = bytes[used++];
    line_ += c;
    if (phase_ == Phase::Head || phase_ == Phase::Trailer) {
      if (!TakeHeadByte(c)) break;
      continue;
    }
    // The lines of the chunked framing.
    if (line_.size() > kMaxChunkSizeLine) {
      Refuse(400);
      break;
    }
    if (c != '\n') continue;
    const std::string line(WithoutLineEnd(line_));
    line_.clear();
    if (phase_ == Phase::ChunkEnd) {
      // The line that follows each chunk's data must be empty.
      if (!line.empty()) Refuse(400);
      phase_ = Phase::ChunkSize;
    } else if (!ChunkSizeLine(line)) {
      break;
    }
  }
  return used;
}

bool RequestReader::TakeHeadByte(char c) {
  // headBytes_ keeps counting through the trailer, so the head and the trailer together share
  // maxHead.
  if (++headBytes_ > limits_.maxHead) return Refuse(431);
  // A line too long before the request line is read means a target that is too long (414); after
  // it, a header that is too large (431).
  if (line_.size() > limits_.maxLine) return Refuse(haveRequestLine_ ? 431 : 414);
  if (c != '\n') return true;
  const std::string line(WithoutLineEnd(line_));
  line_.clear();
  if (phase_ == Phase::Trailer) {
    // Trailer fields are read within the head's bounds and dropped.
    if (line.empty()) {
      Finish();
      return true;
    }
    if (++headerLines_ > limits_.maxHeaderLines) return Refuse(431);
    return true;
  }
  if (!haveRequestLine_) return line.empty() || RequestLine(line);  // blank lines before it are skipped
  if (line.empty()) return EndOfHead();
  if (++headerLines_ > limits_.maxHeaderLines) return Refuse(431);
  return HeaderField(line);
}

bool RequestReader::RequestLine(std::string_view line) {
  const size_t first = line.find(' ');
  const size_t last = line.rfind(' ');
  // Method, target and version are split at the first and last space, so a target containing a
  // space leaves a space in the middle part and is refused.
  if (first == std::string_view::npos || first == last || HasControlChar(line)) return Refuse(400);
  method_ = std::string(line.substr(0, first));
  const std::string_view target = line.substr(first + 1, last - first - 1);
  const std::string_view version = line.substr(last + 1);
  if (!IsToken(method_) || target.empty() || target.find(' ') != std::string_view::npos ||
      (version != "HTTP/1.1" && version != "HTTP/1.0"))
    return Refuse(400);
  haveRequestLine_ = true;
  head_.append(line);
  head_ += "\r\n";
  return true;
}

bool RequestReader::HeaderField(std::string_view line) {
  if (line.front() == ' ' || line.front() == '\t') return Refuse(400);  // obsolete line folding
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return Refuse(400);
  const std::string_view name = line.substr(0, colon);
  const std::string_view value = TrimBlanks(line.substr(colon + 1));
  if (!IsToken(name) || HasControlChar(value)) return Refuse(400);

  if (SameText(name, "Content-Length")) {
    // At most 18 digits stay below 2^64, so stoull cannot throw; a repeated header with a
    // different value is refused once the head ends.
    if (value.empty() || value.size() > 18 ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return Refuse(400);
    const uint64_t length = std::stoull(std::string(value));
    if (contentLength_ && *contentLength_ != length) lengthConflict_ = true;
    contentLength_ = length;
    return true;
  }
  if (SameText(name, "Transfer-Encoding")) {
    // Repeated Transfer-Encoding headers are joined into one list, so "gzip" then "chunked"
    // becomes "gzip,chunked" and gets 501 in EndOfHead.
    if (!transferCoding_.empty()) transferCoding_ += ",";
    transferCoding_ += value;
    return true;
  }
  if (SameText(name, "Expect")) {
    // Answered here, once the head is read: the library would answer it again.
    if (SameText(value, "100-continue")) wantsContinue_ = true;
    return true;
  }
  if (SameText(name, "Range")) {
    ++rangeHeaders_;
    range_ = std::string(value);
    return true;
  }
  // Only fields that reach this point are copied into head_; the framing headers, Expect and Range
  // were taken out above.
  if (SameText(name, "Content-Encoding") && !SameText(value, "identity")) compressed_ = true;
  head_.append(name);
  head_ += ": ";
  head_.append(value);
  head_ += "\r\n";
  return true;
}

bool RequestReader::EndOfHead() {
  if (rangeHeaders_ > 1) range_.reset();  // which one would count is anyone's guess
  if (lengthConflict_) return Refuse(400);
  if (!transferCoding_.empty()) {
    if (contentLength_) return Refuse(400);
    if (!SameText(TrimBlanks(transferCoding_), "chunked")) return Refuse(501);
    if (compressed_) return Refuse(415);
    phase_ = Phase::ChunkSize;
    return true;
  }
  const uint64_t length = contentLength_.value_or(0);
  if (length > limits_.maxBody) return Refuse(413);
  if (length > 0 && compressed_) return Refuse(415);
  if (length == 0) {
    Finish();
    return true;
  }
  remaining_ = length;
  body_.reserve(static_cast<size_t>(length));
  phase_ = Phase::Body;
  return true;
}

bool RequestReader::ChunkSizeLine(std::string_view line) {
  const std::string_view digits = TrimBlanks(line.substr(0, line.find(';')));
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
      }))
    return Refuse(400);
  if (digits.size() > kMaxChunkDigits) return Refuse(413);
  const uint64_t size = std::stoull(std::string(digits), nullptr, 16);
  if (size == 0) {
    phase_ = Phase::Trailer;
    return true;
  }
  // body_ never exceeds maxBody at this point, so the subtraction cannot wrap; the check keeps all
  // chunks together within maxBody.
  if (size > limits_.maxBody - body_.size()) return Refuse(413);
  remaining_ = size;
  phase_ = Phase::ChunkData;
  return true;
}

void RequestReader::Finish() {
  message_ = std::move(head_);
  // A length is written whenever the client framed a body or the method normally carries one, so
  // the library sees Content-Length: 0 for an empty POST rather than guessing.
  if (contentLength_ || !transferCoding_.empty() || !body_.empty() || MethodHasBody(method_))
    message_ += "Content-Length: " + std::to_string(body_.size()) + "\r\n";
  message_ += "\r\n";
  message_ += body_;
  bodyLength_ = body_.size();
  // The body now lives in message_; releasing body_ keeps Held from counting it twice.
  body_.clear();
  body_.shrink_to_fit();
  head_.clear();
  phase_ = Phase::Done;
  state_ = State::Complete;
}

}  // namespace korvane
