// The maker's web site and the DLL information site of the running server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>

#include "ReportRows.h"
#include "TestContent.h"

namespace {

class Site : public ServerSuite<false> {
 protected:
  // A new client per call, bound to the shared server's port.
  static httplib::Client Client() { return httplib::Client("127.0.0.1", Port()); }
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(Site, AnswersTheLatestVersions) {
  struct Case {
    const char* path;
    int status;
    const char* body;  // nullptr: not a number
  } cases[] = {
      {"/App/GetXmlSystemVersion.aspx?SystemVersion=Windows7UltimateEditionServicePack164-bit", 200, "12"},
      {"/app/getxmlsystemversion.aspx?systemversion=WINDOWSXPPROFESSIONALSERVICEPACK3", 200, "3"},
      {"/App/GetXmlSystemVersion.aspx?SystemVersion=Windows8ProfessionalEdition64-bit", 404, nullptr},
      {"/App/GetXmlSystemVersion.aspx", 400, nullptr},
      {"/app/getkorvaneversion.aspx", 200, "6.0.0.12"},
      {"/APP/GetKorvaneVersion.ASPX", 200, "6.0.0.12"},
  };
  auto client = Client();
  // Paths and query keys match in any case; an unknown edition gives 404 and a missing parameter
  // 400. Where body is nullptr, the answer must not start with a number.
  for (const Case& c : cases) {
    auto res = client.Get(c.path);
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, c.status) << c.path;
    if (c.body) {
      EXPECT_EQ(res->body, c.body) << c.path;
    } else {
      char* end = nullptr;
      // strtol leaves end at the start when no digits lead: "12" moves it, "Not found" does not.
      std::strtol(res->body.c_str(), &end, 10);
      EXPECT_EQ(end, res->body.c_str()) << c.path << " answers a number: " << res->body;
    }
  }
}

TEST_F(Site, StoresTheUsageReport) {
  auto client = Client();
  const std::string path =
      "/app/GetUserInfo.aspx?platform=Windows%207%20Ultimate%20Edition%20Service%20Pack%201%2064-bit"
      "&version=6.0.0.1&other=";
  // A multipart form with one field "1" holding "1", stored as "1=1".
  auto res = client.Post(path.c_str(), httplib::MultipartFormDataItems{{"1", "1", "", ""}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // Reads the server's database file directly while the server runs.
  const auto rows = QueryRows(shared_->content.Database(),
                              "SELECT platform, version, other, form, remote_address FROM usage_reports");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{kWin7, "6.0.0.1", "", "1=1", "127.0.0.1"}));
  // The same URL by GET gets 405 and adds no second row.
  auto get = client.Get(path.c_str());
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 405);
  EXPECT_EQ(QueryRows(shared_->content.Database(), "SELECT id FROM usage_reports").size(), 1u);
}

TEST_F(Site, ShowsWhatALibraryKnowsOfAFile) {
  auto client = Client();
  // As the browser gets it from the program: the path with its backslash, blanks encoded.
  auto known = client.Get(
      "/dll-info.aspx?szFilePath=System32%5C&szFileName=KERNEL32.dll"
      "&szOperationSys=Windows%207%20Ultimate%20Edition%20Service%20Pack%201%2064-bit");
  ASSERT_TRUE(known);
  EXPECT_EQ(known->status, 200);
  EXPECT_TRUE(Contains(known->get_header_value("Content-Type"), "text/html"));
  EXPECT_TRUE(Contains(known->body, "6.1.7601.17514"));
  EXPECT_TRUE(Contains(known->body, "102400 bytes"));
  EXPECT_TRUE(Contains(known->body, "SysWOW64\\")) << "the same name elsewhere is listed apart";

  // An unencoded backslash and blanks are accepted too; "a%26b" decodes to "a&b", which must come
  // back HTML-escaped, as must the '<' in the stored text.
  auto escaped = client.Get("/dll-info.aspx?szFilePath=System32\\&szFileName=a%26b.dll&szOperationSys=" +
                            std::string("Windows 7 Ultimate Edition Service Pack 1 64-bit"));
  ASSERT_TRUE(escaped);
  EXPECT_EQ(escaped->status, 200);
  EXPECT_TRUE(Contains(escaped->body, "a&amp;b.dll"));
  EXPECT_TRUE(Contains(escaped->body, "1&lt;2"));
  EXPECT_FALSE(Contains(escaped->body, "1<2"));

  // An unknown file gives 404 and echoes its name escaped, so the script tag never appears.
  auto unknown = client.Get("/dll-info.aspx?szFilePath=&szFileName=%3Cscript%3E.dll&szOperationSys=Windows%2095");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
  EXPECT_TRUE(Contains(unknown->body, "&lt;script&gt;.dll"));
  EXPECT_FALSE(Contains(unknown->body, "<script>"));
}

TEST_F(Site, SearchesTheFileNamesOfAllLibraries) {
  auto client = Client();
  auto page = client.Get("/find/?q=KERNEL");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  // The search ignores case; the link's '&' is written as &amp; inside the HTML.
  EXPECT_TRUE(Contains(page->body, "2 files found"));
  EXPECT_TRUE(Contains(page->body, "/dll-info.aspx?szFilePath=System32%5C&amp;szFileName=kernel32.dll"));
  // os limits the search to the XP edition.
  auto narrowed = client.Get(("/find/?q=dll&os=" + std::string(kXp)).c_str());
  ASSERT_TRUE(narrowed);
  EXPECT_TRUE(Contains(narrowed->body, "1 files found")) << narrowed->body;
  // Without q the page shows totals over all editions.
  auto form = client.Get("/find/");
  ASSERT_TRUE(form);
  EXPECT_TRUE(Contains(form->body, "5 files of 2 Windows editions"));
  // /find without its slash is redirected with 301 to /find/.
  auto bare = client.Get("/find");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status, 301);
  EXPECT_EQ(bare->get_header_value("Location"), "/find/");
}

TEST_F(Site, ServesTheLinkPages) {
  auto client = Client();
  // Each link page is HTML with a title; an unknown path gets 404, also as HTML.
  for (const char* path : {"/", "/support/", "/news", "/help/", "/download/", "/how-it-works/", "/How-To-Install-Game-Files/"}) {
    auto res = client.Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 200) << path;
    EXPECT_TRUE(Contains(res->body, "<title>")) << path;
  }
  auto missing = client.Get("/nowhere/");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_TRUE(Contains(missing->get_header_value("Content-Type"), "text/html"));
}
