// The server against hostile clients: floods of header lines and of chunked
// body, clients that send their heads slowly; and what it must not take
// from a request (the WSDL's address) or refuse (an invalid Range); HTTPS.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "RawHttp.h"
#include "TestContent.h"

namespace {

using Clock = std::chrono::steady_clock;
// Allowed growth of the server's resident memory during a flood: 64 << 20 is 67,108,864 bytes,
// i.e. 64 MiB, so a server that kept the flooded bytes would pass this bound.
constexpr size_t kMemoryAllowance = 64u << 20;
// Longest time another client may wait for its small answer while or after a flood runs;
// OtherClientWait's own 5 s read limit is well above it, so a slow answer fails here rather than
// timing out.
constexpr auto kAnswerWithin = std::chrono::milliseconds(1000);

// A client connection that sends what a test makes it send.
class Client {
 public:
  // The socket is made in the initializer and the connect result is kept rather than thrown, so
  // each test must check Connected() before sending; fd_ is closed by the destructor even when
  // connect failed.
  explicit Client(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Client() { close(fd_); }
  // Copies are deleted because the destructor closes fd_; a copy would close the same descriptor
  // twice.
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool Connected() const { return connected_; }
  // False once the server no longer takes bytes (closed, or not reading for 2 s).
  bool Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      pollfd p{fd_, POLLOUT, 0};
      // Waits up to 2000 ms for room in the send buffer; a time-out, POLLERR or POLLHUP means the
      // server stopped reading or went away, which ends the flood loops.
      if (poll(&p, 1, 2000) <= 0 || (p.revents & (POLLERR | POLLHUP))) return false;
      // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE and ending the test process, and
      // MSG_DONTWAIT leaves the poll above as the only wait; a partial send just loops on the
      // rest.
      const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // What the server sends until it closes (or `timeoutMs` of silence).
  std::string Answer(int timeoutMs) {
    std::string text;
    char buffer[4096];
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      // Silence for timeoutMs ends the read with what arrived so far and leaves closedByServer_
      // false, which tells a time-out apart from a close.
      if (poll(&p, 1, timeoutMs) <= 0) return text;
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      // recv returns 0 on an orderly close and a negative value on an error such as a reset; both
      // count as closed by the server.
      if (n <= 0) {
        closedByServer_ = true;
        return text;
      }
      text.append(buffer, static_cast<size_t>(n));
    }
  }
  bool ClosedByServer() const { return closedByServer_; }

 private:
  int fd_;
  bool connected_ = false;
  bool closedByServer_ = false;
};

class Hostile : public ServerSuite<true> {
 protected:
  static ServerProcess& Server() { return *shared_->server; }

  // How long another client waits for a small answer; fails the test when
  // it gets none.
  static Clock::duration OtherClientWait() {
    const auto start = Clock::now();
    // A fresh connection each time, so the measured time covers connect, request and answer; false
    // means a body is read, 5000 ms is the per-read limit.
    const RawResponse r = RawExchange(Port(), RawGet("/app/getkorvaneversion.aspx"), false, 5000);
    EXPECT_EQ(r.status, 200);
    return Clock::now() - start;
  }
};

}  // namespace

TEST_F(Hostile, HeaderFloodIsCutShort) {
  const size_t before = Server().ResidentBytes();
  Client flood(Port());
  ASSERT_TRUE(flood.Connected());
  // The request line and Host are sent without the blank line, so the head stays open and every
  // batch below adds more header lines to it.
  ASSERT_TRUE(flood.Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  size_t lines = 0;
  Clock::duration slowest{};
  // 40,000 header lines at most, 1,000 at a time, while the server takes them.
  while (lines < 40000) {
    std::string batch;
    // Each line is "X-Flood-" plus 1 to 5 digits, ": ", 40 'f' and CRLF, 53 to 57 bytes, so a
    // batch is about 55 KB; lines advances by 1000 before the batch is sent, even when that send
    // then fails.
    for (int i = 0; i < 1000; ++i, ++lines) batch += "X-Flood-" + std::to_string(lines) + ": " + std::string(40, 'f') + "\r\n";
    // Send fails once the server closes or stops reading for 2 s; leaving here keeps lines under
    // 40,000, which the next check expects.
    if (!flood.Send(batch)) break;
    slowest = std::max(slowest, OtherClientWait());
  }
  EXPECT_LT(lines, 40000u);
  const std::string answer = flood.Answer(3000);
  // The server may close without a word or answer 431; rfind with position 0 is a prefix test on
  // the status line.
  EXPECT_TRUE(answer.empty() || answer.rfind("HTTP/1.1 431", 0) == 0) << answer.substr(0, 40);
  EXPECT_LT(slowest, kAnswerWithin);
  // One more client after the flood ends must still be answered in time.
  EXPECT_LT(OtherClientWait(), kAnswerWithin);
  EXPECT_LT(Server().ResidentBytes(), before + kMemoryAllowance);
}

TEST_F(Hostile, ChunkedBodyFloodIsRefusedAndNotStored) {
  const size_t before = Server().ResidentBytes();
  Client flood(Port());
  ASSERT_TRUE(flood.Connected());
  // platform=flood marks any report the server might store, so the check at the end can look for
  // it; the head announces a chunked body and ends with the blank line.
  ASSERT_TRUE(flood.Send("POST /app/GetUserInfo.aspx?platform=flood&version=1&other= HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                         "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n"));
  // Each chunk is the hex size 10000, i.e. 65,536 bytes of 'a', framed by CRLFs.
  const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
  size_t sent = 0;
  Clock::duration slowest{};
  // The cap 100 << 20 is 104,857,600 bytes, 1600 chunks; sent grows only after a chunk went out.
  while (sent < (100u << 20) && flood.Send(chunk)) {  // 100 MiB at most
    sent += 0x10000;
    // 1 << 20 is 16 chunks of 0x10000, so another client is timed once per MiB sent.
    if (sent % (1u << 20) == 0) slowest = std::max(slowest, OtherClientWait());
  }
  EXPECT_LT(sent, 16u << 20);  // refused after 1 MiB; the rest lay in socket buffers
  const std::string answer = flood.Answer(3000);
  EXPECT_TRUE(answer.empty() || answer.rfind("HTTP/1.1 413", 0) == 0) << answer.substr(0, 40);
  EXPECT_LT(slowest, kAnswerWithin);
  EXPECT_LT(Server().ResidentBytes(), before + kMemoryAllowance);
  // The usage-report listing under /_fault/ must not name the flood's platform, showing the
  // refused body was not stored.
  const RawResponse reports = RawExchange(Port(), RawGet("/_fault/usage-reports/"));
  EXPECT_EQ(reports.body.find("flood"), std::string::npos);
}

TEST_F(Hostile, SlowHeadersHoldNoWorkerAndRunOutOfTime) {
  // More slow clients than the server has workers (64).
  std::vector<std::unique_ptr<Client>> slow;
  // 100 connections each send a request line and Host without the closing blank line, so each
  // holds an unfinished head; the result of Send is not checked.
  for (int i = 0; i < 100; ++i) {
    slow.push_back(std::make_unique<Client>(Port()));
    ASSERT_TRUE(slow.back()->Connected());
    slow.back()->Send("GET /app/getkorvaneversion.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }
  const auto start = Clock::now();
  Clock::duration slowest{};
  // A byte of a header line from each every 200 ms, for 3 s.
  for (int round = 0; round < 15; ++round) {
    // One "x" per client continues its unfinished header line without ever ending it.
    for (auto& client : slow) client->Send("x");
    slowest = std::max(slowest, OtherClientWait());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_LT(slowest, kAnswerWithin);
  // The head's time (10 s) runs out: the server answers 408 and closes.
  const std::string answer = slow.front()->Answer(15000);
  EXPECT_TRUE(slow.front()->ClosedByServer());
  EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer.substr(0, 40);
  // start is taken after all connections were made; about 3 s of rounds plus the 10 s head limit
  // fit under 14 s.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(14));
}

TEST_F(Hostile, InvalidRangesGetTheWholeFile) {
  const std::string url = std::string(kWin7Url) + "/system32/kernel32.dll";
  struct Case {
    const char* range;
    int status;
  } cases[] = {
      {"bytes=abc", 200}, {"bytes=5-1", 200}, {"items=0-1", 200},  {"bytes=0-1,3-4", 200},
      {"bytes", 200},     {"bytes=--1", 200}, {"bytes=0-99", 206}, {"bytes=200000-", 416},
  };
  // Every malformed, reversed, multi-range or non-bytes header gets 200 and the whole file;
  // bytes=0-99 gets 206, and bytes=200000- expects 416, which holds only while the file is shorter
  // than 200,000 bytes.
  for (const Case& c : cases) {
    const RawResponse r = RawExchange(Port(), RawGet(url, std::string("Range: ") + c.range + "\r\n"));
    EXPECT_EQ(r.status, c.status) << c.range;
    if (c.status == 200) EXPECT_EQ(r.body, shared_->content.Kernel32()) << c.range;
  }
}

TEST_F(Hostile, WsdlNamesTheServersOwnAddress) {
  // The Host header names another host and port; the WSDL must still give the loopback address and
  // the port the server listens on.
  const RawResponse r = RawExchange(Port(), "GET /Service.asmx?WSDL HTTP/1.1\r\nHost: evil.example:81\r\n\r\n");
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("location=\"http://127.0.0.1:" + std::to_string(Port()) + "/Service.asmx\""),
            std::string::npos);
  EXPECT_EQ(r.body.find("evil"), std::string::npos);
}

TEST_F(Hostile, ServesSignatureFilesBesideTheLibraries) {
  const std::string signature = PatternBytes(72, 7);
  // The signature file is written beside the content under Xml, named after kWin7 with .DAT.sig,
  // and fetched through the kWin7Url form of the same name.
  ASSERT_TRUE(WriteFile(shared_->content.Root() + "/Xml/" + kWin7 + ".DAT.sig", signature));
  const RawResponse r = RawExchange(Port(), RawGet(std::string("/Xml") + kWin7Url + ".DAT.sig"));
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, signature);
}

TEST(Tls, ServesOverHttpsWithTheGivenCertificate) {
  TestContent content;
  const std::string cert = content.Folder() / "server.crt";
  const std::string key = content.Folder() / "server.key";
  const ProcessResult made =
      RunProgram("/usr/bin/openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                                      "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                                      "-addext", "subjectAltName=IP:127.0.0.1"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  // Passing both --cert and --key makes this server listen over TLS.
  ServerProcess server(content.Root(), {"--db", content.Database(), "--cert", cert, "--key", key});

  httplib::SSLClient client("127.0.0.1", server.Port());
  // The self-signed certificate serves as its own CA, so verification succeeds only against this
  // exact certificate.
  client.set_ca_cert_path(cert.c_str());
  client.enable_server_certificate_verification(true);
  const auto answer = client.Get(std::string(kWin7Url) + "/system32/kernel32.dll");
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, content.Kernel32());
  const auto wsdl = client.Get("/Service.asmx?WSDL");
  ASSERT_TRUE(wsdl);
  // The WSDL's location follows the listener's scheme: https on a TLS port.
  EXPECT_NE(wsdl->body.find("location=\"https://127.0.0.1:"), std::string::npos);

  // Plain HTTP to the TLS port gets nothing usable, and the server goes on.
  EXPECT_NE(RawExchange(server.Port(), RawGet("/"), false, 2000).status, 200);
  // The TLS client is served again afterwards, so the plain request did not stop the server.
  EXPECT_TRUE(client.Get("/app/getkorvaneversion.aspx"));
}

TEST(Tls, CertificateWithoutKeyIsACommandLineError) {
  TestContent content;
  // Runs the binary directly rather than through ServerProcess, because it should exit at its
  // argument check: --cert is given without --key.
  const ProcessResult r = RunProgram(std::string(KORVANE_NATIVE_BIN_DIR) + "/bin/korvane-server",
                                     {"--root", content.Root(), "--listen", "127.0.0.1:0", "--cert", "x.pem"});
  // Exit status 2 marks a command-line error, with stderr naming both options.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--cert and --key"), std::string::npos);
}
