// The HEAD size queries against korvane-server.
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "CommFuncLibs.h"
#include "HttpFixture.h"
#include "HttpQuery.h"

using RemoteSize = HttpTest;

// Both queries must agree on every case. They give the announced length when it fits in int32_t,
// -1 when the server announces none, and 0 for any failure, including 2147483648, one past
// INT32_MAX.
TEST_F(RemoteSize, AnswersTheAnnouncedLengthOrANeutralValue) {
  // A blank in the file name checks that such a path still reaches the stored file.
  ASSERT_TRUE(Server().PutFile("with blank.bin", std::string(1234, 'b')));
  struct Case {
    const char* name;
    std::string url;
    int32_t size;
  };
  const Case cases[] = {
      {"file", Server().Url("file.bin"), static_cast<int32_t>(kFileSize)},
      {"blank in the name", Server().Url("with blank.bin"), 1234},
      {"redirected", Server().FaultUrl("redirect", "file.bin"), static_cast<int32_t>(kFileSize)},
      {"no length announced", Server().FaultUrl("nolength", "file.bin"), -1},
      {"length beyond 2 GiB - 1", Server().FaultUrl("length=2147483648", "file.bin"), 0},
      {"missing file", Server().Url("no-such-file.bin"), 0},
      {"error status", Server().FaultUrl("status=503", "file.bin"), 0},
      {"endless redirect", Server().FaultUrl("loop", "file.bin"), 0},
      {"nothing listening", "http://127.0.0.1:1/file.bin", 0},
      {"no such host", "http://no-such-host.invalid/file.bin", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetRemoteFileSize(c.url), c.size);
    EXPECT_EQ(QueryRemoteFileSize(c.url), c.size);
  }
}

// The two queries differ in how long they wait for an answer: 2500 and 5000 ms.
TEST_F(RemoteSize, ReadTimeOutsOfTheTwoQueries) {
  // The server holds its answer for 3000 ms, which lies between the two read time-outs of 2500 and
  // 5000 ms, so only the longer wait sees the size.
  const std::string slow = Server().FaultUrl("delay=3000", "file.bin");
  // Both queries run at once on their own threads, so the test waits about 3 s in total rather
  // than about 5.5 s one after the other.
  auto shortWait = std::async(std::launch::async, [&] { return GetRemoteFileSize(slow); });
  auto longWait = std::async(std::launch::async, [&] { return QueryRemoteFileSize(slow); });
  EXPECT_EQ(shortWait.get(), 0);
  EXPECT_EQ(longWait.get(), static_cast<int32_t>(kFileSize));
}
