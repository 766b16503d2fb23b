// The file-download, reference-library and game-pack downloads of the
// running server: sizes, byte ranges and how names are matched.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>

#include "TempFolder.h"
#include "TestContent.h"

namespace {

// The 5-second read timeout makes a hung response fail the test instead of blocking it.
class FileDownload : public ServerSuite<false> {
 protected:
  static httplib::Client Client() {
    httplib::Client c("127.0.0.1", Port());
    c.set_read_timeout(5, 0);
    return c;
  }
};

const std::string kKernel = std::string(kWin7Url) + "/System32/kernel32.dll";

}  // namespace

// HEAD gives the size and Accept-Ranges for files in each tree, including one of zero length.
TEST_F(FileDownload, HeadAnnouncesTheSize) {
  struct Case {
    std::string path;
    std::string length;
  } cases[] = {
      {kKernel, "102400"},
      {"/pc-game-database/DirectX/d3dx9_43.dll", "30000"},
      {std::string(kWin7Url) + "/empty.dat", "0"},
  };
  auto client = Client();
  for (const Case& c : cases) {
    auto res = client.Head(c.path.c_str());
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, 200) << c.path;
    EXPECT_EQ(res->get_header_value("Content-Length"), c.length) << c.path;
    EXPECT_EQ(res->get_header_value("Accept-Ranges"), "bytes") << c.path;
  }
  // substr(1) drops the tree URL's leading slash, so the library is requested as /Xml/ plus the
  // tree name plus .DAT. Its announced length must equal the file on disk.
  auto library = client.Head(("/Xml/" + std::string(kWin7Url).substr(1) + ".DAT").c_str());
  ASSERT_TRUE(library);
  EXPECT_EQ(library->get_header_value("Content-Length"),
            std::to_string(ReadFile(shared_->content.Root() + "/Xml/" + kWin7 + ".DAT").size()));
}

// A range end equal to the file size is clipped to the last byte rather than rejected.
// Content-Range shows the first and last byte over the size: bytes=102000- gives
// 102000-102399/102400.
TEST_F(FileDownload, AnswersByteRangesAsTheProgramAsks) {
  const std::string& file = shared_->content.Kernel32();
  struct Case {
    const char* range;  // "" for none
    int status;
    uint64_t first, length;
  } cases[] = {
      {"", 200, 0, 102400},
      {"bytes=0-0", 206, 0, 1},               // first byte
      {"bytes=40000-40999", 206, 40000, 1000},  // middle
      {"bytes=102000-", 206, 102000, 400},      // to the end
      {"bytes=0-102400", 206, 0, 102400},       // the whole file, end = size
      {"bytes=51200-102400", 206, 51200, 51200},  // a resumed download
  };
  for (const Case& c : cases) {
    auto client = Client();
    httplib::Headers headers;
    // The header name is sent in capitals, so its lookup must ignore case.
    if (*c.range) headers.emplace("RANGE", c.range);
    auto res = client.Get(kKernel.c_str(), headers);
    ASSERT_TRUE(res) << c.range;
    EXPECT_EQ(res->status, c.status) << c.range;
    EXPECT_EQ(res->body, file.substr(c.first, c.length)) << c.range;
    if (c.status == 206) {
      EXPECT_EQ(res->get_header_value("Content-Range"),
                "bytes " + std::to_string(c.first) + "-" + std::to_string(c.first + c.length - 1) + "/102400");
    }
  }
  auto client = Client();
  auto past = client.Get(kKernel.c_str(), {{"Range", "bytes=102400-"}});
  ASSERT_TRUE(past);
  EXPECT_EQ(past->status, 416);
  EXPECT_EQ(past->get_header_value("Content-Range"), "bytes */102400");
}

// Path segments match without regard to case, including non-ASCII letters sent as UTF-8 or as a
// single-byte escape. %20 is a blank and '+' stays a plus.
TEST_F(FileDownload, MatchesNamesAsWindowsDoes) {
  const std::string win7 = kWin7Url;
  struct Case {
    std::string path;
    std::string body;
  } cases[] = {
      {win7 + "/SYSTEM32/KERNEL32.DLL", shared_->content.Kernel32()},
      {"/windows%207%20ULTIMATE%20edition%20service%20pack%201%2064-BIT/system32/kernel32.dll",
       shared_->content.Kernel32()},
      {win7 + "/Fonts/a%20b%2Bc.fon", "font bytes"},
      {win7 + "/fonts/A%20B+C.FON", "font bytes"},  // '+' in a path is a plus
      {win7 + "/%C3%BCBER.dll", "umlaut"},         // ü and Ü are the same letter
      {win7 + "/%FCber.dll", "umlaut"},            // ü escaped by its code, as the program does
      {"/Windows%20XP%20Professional%20Service%20Pack%203/System32/XP.dll", "xp file"},  // configured tree
      {"/PC-GAME-DATABASE/directx/D3DX9_43.DLL", shared_->content.GamePack()},
      {"/extra/NOTE.txt", "extra file\n"},  // the root's www folder
  };
  auto client = Client();
  for (const Case& c : cases) {
    auto res = client.Get(c.path.c_str());
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, 200) << c.path;
    EXPECT_EQ(res->body, c.body) << c.path;
  }
  // A folder is never served as a file, with or without a trailing slash.
  for (const std::string& missing : {win7 + "/System32/nothere.dll", win7 + "/System32", win7 + "/system32/"}) {
    auto res = client.Get(missing.c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404) << missing;
  }
}

// When names differ only in case, the exact spelling wins. Otherwise the byte-wise lowest spelling
// is served, so TWIN.DLL gets Twin.dll, since 'T' sorts before 't'.
TEST_F(FileDownload, PrefersTheExactNameAmongCaseTwins) {
  TempFolder root;
  ASSERT_TRUE(WriteFile(root / ("files/E/dir/Twin.dll"), "upper"));
  ASSERT_TRUE(WriteFile(root / ("files/E/dir/twin.dll"), "lower"));
  // A separate server over a temporary root with its own database, so these files stay out of the
  // shared content.
  ServerProcess server(root.Path(), {"--db", root / "db"});
  httplib::Client client("127.0.0.1", server.Port());
  EXPECT_EQ(client.Get("/E/dir/twin.dll")->body, "lower");
  EXPECT_EQ(client.Get("/E/dir/Twin.dll")->body, "upper");
  EXPECT_EQ(client.Get("/E/dir/TWIN.DLL")->body, "upper");  // the lowest of the two spellings
  EXPECT_EQ(server.Stop(), 0);
}

// A range is honoured only when If-Range holds the current strong ETag or the exact Last-Modified
// text. A weak tag, another tag or an older date gets the whole file with 200. Bytes 600-1000 of a
// 1000-byte file give 400 bytes, the end being clipped.
TEST_F(FileDownload, AStaleIfRangeGetsTheWholeCurrentFile) {
  TempFolder root;
  const std::string path = root / "pc-game-database/pack.dll";
  ASSERT_TRUE(WriteFile(path, std::string(1000, 'a')));
  ServerProcess server(root.Path(), {"--db", root / "db"});
  httplib::Client client("127.0.0.1", server.Port());
  auto head = client.Head("/pc-game-database/pack.dll");
  ASSERT_TRUE(head);
  const std::string etag = head->get_header_value("ETag");
  const std::string modified = head->get_header_value("Last-Modified");
  ASSERT_FALSE(etag.empty());
  EXPECT_EQ(etag.front(), '"');  // strong

  struct Case {
    std::string ifRange;
    int status;
  } cases[] = {{etag, 206}, {modified, 206}, {"W/" + etag, 200}, {"\"other\"", 200}, {"Mon, 01 Jan 2001 00:00:00 GMT", 200}};
  for (const Case& c : cases) {
    auto res = client.Get("/pc-game-database/pack.dll", {{"Range", "bytes=600-1000"}, {"If-Range", c.ifRange}});
    ASSERT_TRUE(res) << c.ifRange;
    EXPECT_EQ(res->status, c.status) << c.ifRange;
    EXPECT_EQ(res->body.size(), c.status == 206 ? 400u : 1000u) << c.ifRange;
  }

  // Replaced by another file of the same size within the same second: the tag changes.
  ASSERT_TRUE(WriteFile(path + ".new", std::string(1000, 'b')));
  // Because size and modification second can both stay equal, the old tag must be refused and the
  // whole new content sent.
  ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
  auto res = client.Get("/pc-game-database/pack.dll", {{"Range", "bytes=600-1000"}, {"If-Range", etag}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, std::string(1000, 'b'));
  EXPECT_NE(res->get_header_value("ETag"), etag);
  EXPECT_EQ(server.Stop(), 0);
}
