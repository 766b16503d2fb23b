// The fault-injection layer (--faults): each fault as seen on the wire.
#include <gtest/gtest.h>
#include <httplib.h>

#include "RawHttp.h"
#include "TestContent.h"

namespace {

// The shared server for this suite runs with the fault layer on. Requests are hand-written and
// read raw, so cut, stalled or mislabelled responses can be inspected byte by byte.
class Faults : public ServerSuite<true> {
 protected:
  // Takes extra header lines and a timeout, so stalls and delays show up as timeouts instead of
  // hanging the test.
  static RawResponse Get(const std::string& target, const std::string& headers = "", int timeoutMs = 3000) {
    return RawExchange(Port(), RawGet(target, headers), false, timeoutMs);
  }
  static RawResponse Head(const std::string& target) {
    return RawExchange(Port(), RawGet(target, "", "HEAD"), true);
  }
};

// The 102400-byte file that most fault cases are applied to.
const std::string kKernel = std::string(kWin7Url) + "/System32/kernel32.dll";

// A fault is requested by prefixing the target with /_fault/ and a comma-separated spec, leaving
// the real path intact behind it.
std::string Faulted(const std::string& spec, const std::string& target = kKernel) { return "/_fault/" + spec + target; }

}  // namespace

// The full length is still announced, then the connection closes after 1000 body bytes, so the
// client sees a short, incomplete body.
TEST_F(Faults, ClosesTheConnectionAfterSomeBytes) {
  const RawResponse r = Get(Faulted("close=1000"));
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.Header("content-length"), "102400");
  EXPECT_EQ(r.body, shared_->content.Kernel32().substr(0, 1000));
  EXPECT_TRUE(r.closed);
  EXPECT_FALSE(r.complete);
}

// The body stops after 500 bytes and outlasts the 300 ms read timeout. The last request shows that
// only this connection stalls.
TEST_F(Faults, StallsTheBody) {
  const RawResponse r = Get(Faulted("stall=500,stallms=2000"), "", 300);
  EXPECT_EQ(r.body.size(), 500u);
  EXPECT_TRUE(r.timedOut);
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(Get(kKernel).complete) << "other requests are served meanwhile";
}

// Only the announced length is changed, and the sent bytes stop at the smaller of the two numbers.
// A larger length leaves the client short until the server closes, a smaller one cuts the body,
// and HEAD reports the changed value.
TEST_F(Faults, AnnouncesAWrongLength) {
  const RawResponse longer = Get(Faulted("length=200000"));
  EXPECT_EQ(longer.Header("content-length"), "200000");
  EXPECT_EQ(longer.body, shared_->content.Kernel32());
  EXPECT_TRUE(longer.closed);
  EXPECT_FALSE(longer.complete);
  const RawResponse shorter = Get(Faulted("length=5000"));
  EXPECT_EQ(shorter.body, shared_->content.Kernel32().substr(0, 5000));
  EXPECT_EQ(Head(Faulted("length=7")).Header("content-length"), "7");
}

// Forced error statuses come with an HTML body, not an empty one.
TEST_F(Faults, AnswersErrorStatusesWithHtml) {
  for (const char* status : {"404", "500"}) {
    const RawResponse r = Get(Faulted(std::string("status=") + status));
    EXPECT_EQ(r.status, std::atoi(status));
    EXPECT_NE(r.Header("content-type").find("text/html"), std::string::npos);
    EXPECT_NE(r.body.find("<html"), std::string::npos);
  }
}

// With norange the answer is 200 and the whole file despite the Range header. The same request
// without the fault gets 206.
TEST_F(Faults, IgnoresTheRange) {
  const RawResponse r = Get(Faulted("norange"), "Range: bytes=100-199\r\n");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, shared_->content.Kernel32());
  EXPECT_EQ(Get(kKernel, "Range: bytes=100-199\r\n").status, 206);
}

// A redirect sends one 302 to the real path and keeps the query. A loop points back at itself, so
// a client that follows redirects ends without a response.
TEST_F(Faults, RedirectsOnceOrForever) {
  const RawResponse once = Get(Faulted("redirect") + "?a=1");
  EXPECT_EQ(once.status, 302);
  EXPECT_EQ(once.Header("location"), kKernel + "?a=1");
  const RawResponse loop = Get(Faulted("loop"));
  EXPECT_EQ(loop.Header("location"), Faulted("loop"));

  httplib::Client client("127.0.0.1", Port());
  client.set_follow_location(true);
  auto followed = client.Get(Faulted("redirect").c_str());
  ASSERT_TRUE(followed);
  EXPECT_EQ(followed->body, shared_->content.Kernel32());
  EXPECT_FALSE(client.Get(Faulted("loop").c_str())) << "a client following redirects gives up";
}

// Content-Length is left out on both HEAD and GET, yet the GET body still arrives whole.
TEST_F(Faults, LeavesOutTheLength) {
  const RawResponse head = Head(Faulted("nolength"));
  EXPECT_EQ(head.status, 200);
  EXPECT_FALSE(head.Has("content-length"));
  const RawResponse get = Get(Faulted("nolength"));
  EXPECT_FALSE(get.Has("content-length"));
  EXPECT_TRUE(get.complete);
  EXPECT_EQ(get.body, shared_->content.Kernel32());
}

// The HEAD does not use up the single allowed fault: the first GET is cut at 10 bytes and the
// second gets the full pack.
TEST_F(Faults, CommitsTheFaultOnlyTheFirstTimes) {
  const std::string target = Faulted("times=1,close=10", "/pc-game-database/DirectX/d3dx9_43.dll");
  EXPECT_EQ(Head(target).Header("content-length"), "30000");
  EXPECT_EQ(Get(target).body.size(), 10u);
  EXPECT_EQ(Get(target).body, shared_->content.GamePack());
}

// The spec also works as a percent-encoded _fault query parameter and on non-file endpoints, and
// an unknown fault name answers 400. With close=3, the version text is cut to "6.0".
TEST_F(Faults, WorksOnEveryEndpointAndByQuery) {
  EXPECT_EQ(Get("/app/getkorvaneversion.aspx?_fault=close%3D3").body, "6.0");
  EXPECT_EQ(Get(Faulted("status=503", "/App/GetXmlSystemVersion.aspx?SystemVersion=Windows7UltimateEditionServicePack164-bit")).status, 503);
  EXPECT_TRUE(Get(Faulted("delay=1500", "/app/getkorvaneversion.aspx"), "", 200).timedOut);
  EXPECT_EQ(Get(Faulted("teleport")).status, 400);
}

// Without the option, /_fault/ paths answer 404, the _fault query is ignored, and the shutdown
// POST is refused with 405 while the server keeps running.
TEST(FaultsOff, NothingOfTheLayerExistsWithoutTheOption) {
  SharedServer plain(false);
  const int port = plain.server->Port();
  EXPECT_EQ(RawExchange(port, RawGet("/_fault/status=500/app/getkorvaneversion.aspx")).status, 404);
  const RawResponse query = RawExchange(port, RawGet("/app/getkorvaneversion.aspx?_fault=close=2"));
  EXPECT_EQ(query.status, 200);
  EXPECT_EQ(query.body, "6.0.0.12");
  EXPECT_EQ(RawExchange(port, RawGet("/_fault/shutdown", "Content-Length: 0\r\n", "POST")).status, 405);
  EXPECT_TRUE(plain.server->Running());
}

// The poll waits at most 200 × 10 ms, two seconds, for the server to stop.
TEST(FaultsShutdown, StopsTheServerOnRequest) {
  SharedServer faulty(true);
  EXPECT_EQ(RawExchange(faulty.server->Port(), RawGet("/_fault/shutdown", "Content-Length: 0\r\n", "POST")).status, 200);
  for (int i = 0; i < 200 && faulty.server->Running(); ++i) usleep(10000);
  EXPECT_FALSE(faulty.server->Running());
}

// Each posted report is listed as one tab-separated line with every field percent-encoded, so a
// tab, line break or UTF-8 byte inside a field cannot break the line format. The XML character
// reference in the description arrives as a real carriage return, shown as %0D.
TEST_F(Faults, ListsTheStoredMissingFileReportsByteForByte) {
  const std::string description = "a\tb\r\nc%<&>\xD0\xAF";
  httplib::Client client("127.0.0.1", Port());
  auto posted = client.Post("/Service.asmx",
                            "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body>"
                            "<AddDLLInfo xmlns=\"http://korvane.invalid/ws/\"><dllname>x y.dll</dllname><os>w</os>"
                            "<email>a@b.c</email><description>a\tb&#13;\nc%&lt;&amp;&gt;\xD0\xAF</description>"
                            "</AddDLLInfo></e:Body></e:Envelope>",
                            "application/soap+xml; charset=utf-8");
  ASSERT_TRUE(posted);
  ASSERT_EQ(posted->status, 200);
  const RawResponse listed = Get("/_fault/dll-reports/");
  EXPECT_EQ(listed.status, 200);
  EXPECT_NE(listed.body.find("x%20y.dll\tw\ta%40b.c\ta%09b%0D%0Ac%25%3C%26%3E%D0%AF\n"), std::string::npos)
      << listed.body;
}
