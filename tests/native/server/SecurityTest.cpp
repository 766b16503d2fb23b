// What the server refuses: paths out of its folders, oversized requests,
// methods it does not offer.
#include <gtest/gtest.h>

#include "RawHttp.h"
#include "TestContent.h"

namespace {

class Refusals : public ServerSuite<false> {
 protected:
  // Each request goes over its own connection, with a 3000 ms read limit and the body read.
  static RawResponse Send(const std::string& request) { return RawExchange(Port(), request); }
};

}  // namespace

TEST_F(Refusals, NeverServesAPathOutsideItsFolders) {
  const std::string win7 = kWin7Url;
  struct Case {
    std::string target;
    int status;
  } cases[] = {
      {"/../secret.txt", 400},
      {"/%2e%2e/secret.txt", 400},
      {"/%2E%2E%2Fsecret.txt", 400},
      {"/Xml/..%2F..%2Fsecret.txt", 400},
      {win7 + "/system32/..%5C..%5C..%5Csecret.txt", 400},
      {"/pc-game-database/%2e%2e/%2e%2e/secret.txt", 400},
      {"/secret.txt%00.dll", 400},
      {"//etc/passwd", 404},
      {"/%2Fetc%2Fpasswd", 404},
      {win7 + "/system32/absolute.txt", 404},  // a link to a file outside the root
      {win7 + "/system32/relative.txt", 404},
      {"/Windows%20XP%20Professional%20Service%20Pack%203/../root/korvane-server.conf", 400},
      {"/%252e%252e/secret.txt", 404},  // decoded once: a name "%2e%2e", not ".."
  };
  // 400 for anything that after one decode climbs out of a folder or carries an encoded slash,
  // backslash or NUL; 404 for legal names that are absent or are links out of the root. The body
  // must never echo "secret".
  for (const Case& c : cases) {
    const RawResponse r = Send(RawGet(c.target));
    EXPECT_EQ(r.status, c.status) << c.target;
    EXPECT_EQ(r.body.find("secret"), std::string::npos) << c.target;
  }
}

TEST_F(Refusals, BoundsRequestSizes) {
  EXPECT_EQ(Send(RawGet("/" + std::string(9000, 'a'))).status, 414);
  EXPECT_EQ(Send(RawGet("/", "X-Big: " + std::string(9000, 'b') + "\r\n")).status, 431);
  // 2 << 20 is a 2 MiB body sent right after its head; the announced length alone gets 413.
  const std::string huge(2 << 20, 'x');
  const RawResponse post = Send("POST /Service.asmx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/soap+xml\r\n"
                                "Content-Length: " + std::to_string(huge.size()) + "\r\n\r\n" + huge);
  EXPECT_EQ(post.status, 413);
}

TEST_F(Refusals, OffersOnlyItsMethods) {
  for (const char* method : {"PUT", "DELETE", "OPTIONS", "TRACE"}) {
    // Each of these methods gets 405 on a folder path.
    const RawResponse r = Send(RawGet("/Xml/", "", method));
    EXPECT_EQ(r.status, 405) << method;
  }
  // POST is accepted on some paths but gets 405 on a library file, so the path decides which
  // methods apply.
  EXPECT_EQ(Send(RawGet(std::string(kWin7Url) + "/System32/kernel32.dll", "Content-Length: 0\r\n", "POST")).status, 405);
}

TEST_F(Refusals, StopsCleanlyOnTerm) {
  TempFolder root;
  // A second server on an empty temporary folder; Stop returns 0 only when SIGTERM made it exit
  // with status 0, and -1 when it had to be killed or died by a signal.
  ServerProcess server(root.Path(), {"--db", root / "db"});
  EXPECT_EQ(server.Stop(), 0);
}
