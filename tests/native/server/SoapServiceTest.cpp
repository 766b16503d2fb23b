// The missing-file report service of the running server, over SOAP 1.2.
#include <gtest/gtest.h>
#include <httplib.h>

#include <pugixml.hpp>

#include "ReportRows.h"
#include "SoapMessages.h"
#include "TestContent.h"

namespace {

// All tests in this suite share one server process without the fault layer, and so one report
// database; rows stored by one test stay visible to the others.
class ReportService : public ServerSuite<false> {
 protected:
  // A fresh client per call, so no connection state carries over between requests. The action goes
  // as a parameter of the SOAP 1.2 media type. The result is empty when the connection fails,
  // which is why callers assert on it before reading it.
  static httplib::Result Call(const std::string& body) {
    httplib::Client client("127.0.0.1", Port());
    return client.Post("/Service.asmx", body,
                       "application/soap+xml; charset=utf-8; action=\"http://korvane.invalid/ws/AddDLLInfo\"");
  }
};

// The inner markup is pasted in unescaped, so callers pass ready XML. soapNs lets a case swap in
// another envelope namespace, as the SOAP 1.1 fault case does.
std::string Envelope(const std::string& inner, const std::string& soapNs = "http://www.w3.org/2003/05/soap-envelope") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope xmlns:soap12=\"" + soapNs +
         "\"><soap12:Body>" + inner + "</soap12:Body></soap12:Envelope>";
}

// Values go into the elements unescaped, so "&amp;" in a description arrives as an entity that the
// server must decode; the store test expects a plain "&" in the table.
std::string AddDllInfo(const std::string& dll, const std::string& os, const std::string& email,
                       const std::string& description) {
  return Envelope("<AddDLLInfo xmlns=\"http://korvane.invalid/ws/\"><dllname>" + dll + "</dllname><os>" + os +
                  "</os><email>" + email + "</email><description>" + description + "</description></AddDLLInfo>");
}

// The result element is found by local name, so any namespace prefix the server uses still
// matches. A missing element or unreadable text gives -1, which stays distinct from the 0 the
// server answers for a refused report.
long Result(const std::string& response) {
  pugi::xml_document doc;
  doc.load_string(response.c_str());
  return doc.select_node("//*[local-name()='AddDLLInfoResult']").node().text().as_int(-1);
}

}  // namespace

// The WSDL must carry the target namespace, a SOAP 1.2 port under the service named "Service", and
// an operation bound to the same action that Call sends.
TEST_F(ReportService, DescribesItselfInItsWsdl) {
  httplib::Client client("127.0.0.1", Port());
  auto res = client.Get("/Service.asmx?WSDL");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(res->body.c_str()));
  const auto root = doc.document_element();
  EXPECT_STREQ(root.attribute("targetNamespace").value(), "http://korvane.invalid/ws/");
  const auto port = doc.select_node("//*[local-name()='service'][@name='Service']/*[local-name()='port']").node();
  EXPECT_STREQ(port.attribute("name").value(), "ServiceSoap12");
  // The first child of the port is taken as its address element. Its location must equal the
  // running server's own URL plus the endpoint path.
  EXPECT_EQ(std::string(port.first_child().attribute("location").value()),
            shared_->server->Url() + "/Service.asmx");
  EXPECT_TRUE(doc.select_node("//*[local-name()='operation'][@soapAction='http://korvane.invalid/ws/AddDLLInfo']"));
}

// Two reports are sent, and then the table must hold exactly those two rows in id order. The
// entity in the first description is stored decoded, the operating system text is stored as given
// (it equals kWin7), and the second description of two spaces is kept untrimmed.
TEST_F(ReportService, StoresAReportAndAnswersItsNumber) {
  auto first = Call(AddDllInfo("msvcr71.dll", "Windows 7 Ultimate Edition Service Pack 1 64-bit", "ann@example.org",
                               "Game won't start &amp; says \xE2\x80\x9Cmissing\xE2\x80\x9D"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  EXPECT_NE(first->get_header_value("Content-Type").find("application/soap+xml"), std::string::npos);
  const long id = Result(first->body);
  EXPECT_GT(id, 0);
  // Text that would break a statement built by pasting is stored as it is.
  auto second = Call(AddDllInfo("x.dll'); DROP TABLE dll_reports;--", "os", "b@c.de", "  "));
  ASSERT_TRUE(second);
  // Only the order of ids is checked, not that the second is exactly one more than the first.
  EXPECT_GT(Result(second->body), id);

  const auto rows = QueryRows(shared_->content.Database(),
                              "SELECT dll_name, os, email, description FROM dll_reports ORDER BY id");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"msvcr71.dll", kWin7, "ann@example.org",
                                               "Game won't start & says \xE2\x80\x9Cmissing\xE2\x80\x9D"}));
  EXPECT_EQ(rows[1][0], "x.dll'); DROP TABLE dll_reports;--");
  EXPECT_EQ(rows[1][3], "  ");
}

// Counting rows before and after keeps this test independent of what earlier tests stored in the
// shared database. A refused report still gets an HTTP 200 answer, with 0 as its result.
TEST_F(ReportService, RefusesAReportWithoutFileNameWithZero) {
  const size_t before = QueryRows(shared_->content.Database(), "SELECT id FROM dll_reports").size();
  auto res = Call(AddDllInfo("", "os", "a@b.cd", "text"));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(Result(res->body), 0);
  EXPECT_EQ(QueryRows(shared_->content.Database(), "SELECT id FROM dll_reports").size(), before);
}

// Each case pairs a malformed request with its HTTP status and SOAP fault code. A wrong envelope
// namespace gets 500 with VersionMismatch; every other case, from broken XML to a parameter
// holding an element instead of text, gets 400 with Sender. The fault body itself must be
// well-formed XML.
TEST_F(ReportService, AnswersMalformedRequestsWithAFault) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    const char* code;
  } cases[] = {
      {"not XML", "<soap12:Envelope", 400, "soap:Sender"},
      {"no envelope", "<AddDLLInfo/>", 400, "soap:Sender"},
      {"SOAP 1.1", Envelope("<AddDLLInfo xmlns=\"http://korvane.invalid/ws/\"/>", "http://schemas.xmlsoap.org/soap/envelope/"),
       500, "soap:VersionMismatch"},
      {"no body", "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"/>", 400, "soap:Sender"},
      {"other operation", Envelope("<DeleteAll xmlns=\"http://korvane.invalid/ws/\"/>"), 400, "soap:Sender"},
      {"other namespace", Envelope("<AddDLLInfo xmlns=\"urn:elsewhere\"><dllname>a</dllname></AddDLLInfo>"), 400,
       "soap:Sender"},
      {"structured parameter", Envelope("<AddDLLInfo xmlns=\"http://korvane.invalid/ws/\"><dllname><b/></dllname></AddDLLInfo>"),
       400, "soap:Sender"},
  };
  for (const Case& c : cases) {
    auto res = Call(c.body);
    ASSERT_TRUE(res) << c.name;
    EXPECT_EQ(res->status, c.status) << c.name;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(res->body.c_str())) << c.name;
    // The path uses local names, so the fault's prefixes don't matter. When the node is absent,
    // pugixml's text().get() yields an empty string, so a missing fault fails the comparison
    // instead of crashing.
    EXPECT_STREQ(doc.select_node("//*[local-name()='Fault']/*[local-name()='Code']/*[local-name()='Value']")
                     .node()
                     .text()
                     .get(),
                 c.code)
        << c.name;
  }
}
