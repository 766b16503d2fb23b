#pragma once
// Reads one HTTP/1.1 request from bytes as they arrive, within fixed bounds,
// before the HTTP library sees any of it. The library (cpp-httplib 0.11.4)
// keeps any number of header lines, grows a line without end until its line
// feed, reads chunked bodies and bodies without a length past its payload
// limit and inflates compressed bodies without bound: none of that is left to
// it. What it gets is a head it cannot misread and a body of a known length:
//
//   request line and header lines (framing headers and Range taken out)
//   Content-Length: <length of the decoded body>
//   blank line, body
//
// A chunked body is decoded here; any other transfer coding, a compressed
// body, both a length and a transfer coding, and conflicting lengths are
// refused. The Range header is kept aside: the site answers ranges itself
// (an invalid one means the whole body, 200), where the library would say 416.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

struct RequestLimits {
  size_t maxLine = 8192;        // request line or one header line, line end included
  size_t maxHeaderLines = 100;  // header lines and trailer lines
  size_t maxHead = 32 * 1024;   // request line, header and trailer lines together
  size_t maxBody = 1 << 20;     // the body, after chunked decoding
};

class RequestReader {
 public:
  enum class State { NeedMore, Complete, Refused };

  explicit RequestReader(RequestLimits limits = {});

  // Takes bytes of the connection; returns how many belong to this request
  // (all of them until it is complete; the rest belongs to the next one).
  size_t Feed(std::string_view bytes);

  State GetState() const { return state_; }
  bool Started() const { return started_; }
  // The head is read and the body is on its way.
  bool InBody() const { return state_ == State::NeedMore && phase_ != Phase::Head; }
  // With State::Refused: the status to answer (400, 413, 414, 415, 431, 501).
  int RefusalStatus() const { return refusal_; }
  // Once complete: what the HTTP library is given, and the body length.
  const std::string& Message() const { return message_; }
  size_t BodyLength() const { return bodyLength_; }
  const std::optional<std::string>& Range() const { return range_; }
  // A client that waits for "100 Continue" before it sends the body; set once
  // the head is read and a body is to come.
  bool WantsContinue() const { return wantsContinue_ && phase_ != Phase::Head && state_ == State::NeedMore; }
  // Bytes held for this request.
  size_t Held() const { return line_.size() + head_.size() + body_.size() + message_.size(); }

 private:
  enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

  // Each returns false once the request is refused.
  bool TakeHeadByte(char c);
  bool RequestLine(std::string_view line);
  bool HeaderField(std::string_view line);
  bool EndOfHead();
  bool ChunkSizeLine(std::string_view line);
  void Finish();
  bool Refuse(int status);

  RequestLimits limits_;
  State state_ = State::NeedMore;
  Phase phase_ = Phase::Head;
  int refusal_ = 0;
  bool started_ = false;

  std::string line_;  // the line being read, its line end not yet seen
  size_t headBytes_ = 0;
  size_t headerLines_ = 0;
  bool haveRequestLine_ = false;
  std::string method_;
  std::string head_;  // request line and kept header lines, each with CR LF

  std::optional<uint64_t> contentLength_;
  bool lengthConflict_ = false;
  std::string transferCoding_;
  bool compressed_ = false;
  bool wantsContinue_ = false;
  std::optional<std::string> range_;
  int rangeHeaders_ = 0;

  uint64_t remaining_ = 0;  // bytes of the body or of the current chunk still to come
  std::string body_;
  size_t bodyLength_ = 0;
  std::string message_;
};

}  // namespace korvane
