// What reaches the HTTP library of a request, and what never does.
#include "RequestReader.h"

#include <gtest/gtest.h>

#include <string>

using korvane::RequestLimits;
using korvane::RequestReader;
using State = RequestReader::State;

namespace {

// count header lines of the form "X-<i>: " plus length 'v's and CRLF; with length 20, "X-0: " plus
// 20 'v's is 27 bytes.
std::string Lines(size_t count, size_t length = 20) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += "X-" + std::to_string(i) + ": " + std::string(length, 'v') + "\r\n";
  return text;
}

}  // namespace

TEST(RequestReader, RefusesWhatPassesItsBounds) {
  const RequestLimits limits;
  // One byte over the body limit.
  const std::string big(limits.maxBody + 1, 'b');
  struct Case {
    const char* name;
    std::string request;
    int status;
  } cases[] = {
      {"request line too long", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", 414},
      {"header line too long", "GET / HTTP/1.1\r\nX: " + std::string(9000, 'a') + "\r\n\r\n", 431},
      {"header line without end", "GET / HTTP/1.1\r\nX: " + std::string(100000, 'a'), 431},
      {"too many header lines", "GET / HTTP/1.1\r\n" + Lines(101) + "\r\n", 431},
      {"head too large", "GET / HTTP/1.1\r\n" + Lines(40, 1000) + "\r\n", 431},
      {"length past the limit", "POST / HTTP/1.1\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n", 413},
      {"chunked past the limit", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n" +
                                     std::string(0x100000, 'c') + "\r\n1\r\nc\r\n0\r\n\r\n", 413},
      {"one huge chunk", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFF\r\n", 413},
      {"chunked trailers flood", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n" + Lines(101) + "\r\n", 431},
      {"other transfer coding", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 501},
      {"length and coding", "POST / HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
      {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", 400},
      {"length not a number", "POST / HTTP/1.1\r\nContent-Length: 3x\r\n\r\nabc", 400},
      {"compressed body", "POST / HTTP/1.1\r\nContent-Encoding: gzip\r\nContent-Length: 3\r\n\r\nabc", 415},
      {"folded header line", "GET / HTTP/1.1\r\nX: a\r\n b\r\n\r\n", 400},
      {"bad chunk size", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
      {"no version", "GET /\r\n\r\n", 400},
  };
  // Each request is fed whole and must end Refused with its status. Held() below 64 KiB shows
  // nothing oversized was buffered, e.g. the 100,000-byte header line. "head too large" uses 40
  // lines of about 1007 bytes, about 40 KB, so the total is refused where no single line or count
  // limit is passed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RequestReader reader;
    reader.Feed(c.request);
    EXPECT_EQ(reader.GetState(), State::Refused);
    EXPECT_EQ(reader.RefusalStatus(), c.status);
    EXPECT_LT(reader.Held(), 64u * 1024);
  }
}

TEST(RequestReader, HandsOnAHeadWithTheDecodedLength) {
  struct Case {
    const char* name;
    std::string request;
    std::string message;
  } cases[] = {
      {"plain GET", "GET /a HTTP/1.1\r\nHost: h\r\n\r\n", "GET /a HTTP/1.1\r\nHost: h\r\n\r\n"},
      {"chunked body decoded",
       "POST /p HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\n2\r\nde\r\n0\r\nT: 1\r\n\r\n",
       "POST /p HTTP/1.1\r\nHost: h\r\nContent-Length: 5\r\n\r\nabcde"},
      {"POST without length has none", "POST /p HTTP/1.1\r\n\r\n", "POST /p HTTP/1.1\r\nContent-Length: 0\r\n\r\n"},
      {"range and expect kept aside", "GET / HTTP/1.1\r\nRange: bytes=x\r\nExpect: 100-continue\r\n\r\n",
       "GET / HTTP/1.1\r\n\r\n"},
      {"bare line feeds", "\r\nPOST /p HTTP/1.0\nContent-Length: 2\n\nok", "POST /p HTTP/1.0\r\nContent-Length: 2\r\n\r\nok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RequestReader whole;
    // Feed returns the bytes it used: it stops at the end of the message and leaves "GET /next",
    // the start of a next request, unread.
    EXPECT_EQ(whole.Feed(c.request + "GET /next"), c.request.size());
    ASSERT_EQ(whole.GetState(), State::Complete);
    // The message is the request rewritten: chunks joined under a Content-Length with extensions
    // and trailers dropped, Range and Expect removed, bare LF made CRLF, a leading empty line
    // skipped.
    EXPECT_EQ(whole.Message(), c.message);
    // Byte by byte, as a slow client sends it, gives the same.
    RequestReader slow;
    // Feeding one byte at a time must give the same result, so no step may depend on where the
    // input splits.
    for (const char ch : c.request) slow.Feed(std::string(1, ch));
    EXPECT_EQ(slow.GetState(), State::Complete);
    EXPECT_EQ(slow.Message(), c.message);
  }
}

TEST(RequestReader, KeepsTheRangeOnlyWhenThereIsOne) {
  RequestReader one;
  one.Feed("GET / HTTP/1.1\r\nRange: bytes=abc\r\n\r\n");
  // Range() holds the raw value even when it is invalid; with two Range headers it holds none.
  ASSERT_TRUE(one.Range());
  EXPECT_EQ(*one.Range(), "bytes=abc");
  RequestReader two;
  two.Feed("GET / HTTP/1.1\r\nRange: bytes=0-1\r\nRange: bytes=2-3\r\n\r\n");
  EXPECT_FALSE(two.Range());
}
