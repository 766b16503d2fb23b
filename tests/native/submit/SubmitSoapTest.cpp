// The report service's messages: what the client sends is what the service
// reads, what the service answers is what the client reads.
#include <gtest/gtest.h>

#include <stdexcept>

#include "SoapMessages.h"
#include "SubmitSoap.h"

namespace {

// The client builds its envelopes with the same namespace string the service-side helpers use, so
// both ends agree on element names.
const std::string kNamespace(korvane::kServiceNamespace);

}  // namespace

// Each input goes through AddDllInfoEnvelope and back through ParseAddDllInfo. The cases cover XML
// special characters, a "]]>" marker, text that looks like an entity, Cyrillic and Japanese text,
// CR LF, tab and a blank-only description.
TEST(SubmitSoap, TheServiceReadsEveryFieldUnchanged) {
  const TSubmitInput cases[] = {
      {"x.dll", "Windows 7 Ultimate", "a@b.c", "plain"},
      {"a<b>&c\"d'e.dll", "Win & <7>", "\"q\"@b.c", "<tag attr=\"v\">&amp; ' ]]> &#13;"},
      {"файл.dll", "Windows 7 Максимальная", "имя@почта.рф", "Нет файла\r\nファイルが見つかりません\r\n\ttab"},
      {"x.dll", "w", "a@b.c", "   "},
  };
  for (const TSubmitInput& input : cases) {
    const korvane::SoapRequest read = korvane::ParseAddDllInfo(AddDllInfoEnvelope(kNamespace, input));
    // ASSERT ends this case before `read.call` is dereferenced when parsing failed, and `reason`
    // says why.
    ASSERT_TRUE(read.call) << read.reason;
    EXPECT_EQ(read.call->dllName, input.DllName);
    EXPECT_EQ(read.call->os, input.OS);
    EXPECT_EQ(read.call->email, input.Email);
    EXPECT_EQ(read.call->description, input.Description);
  }
}

TEST(SubmitSoap, ControlCharactersXmlCannotCarryAreLeftOut) {
  // The literal is split so a hex escape cannot swallow the following letter, and the length 6 is
  // given explicitly. 0x01 and 0x1F are dropped, while 0x7F is kept.
  EXPECT_EQ(EscapeXml(std::string("a\x01" "b\x1F" "c\x7F", 6)), "abc\x7F");
  // CR leaves as the character reference &#13;, while LF and tab pass through as they are.
  EXPECT_EQ(EscapeXml("\r\n\t"), "&#13;\n\t");
}

TEST(SubmitSoap, AnswersOfTheService) {
  EXPECT_EQ(ReadAddDllInfoAnswer(korvane::AddDllInfoResponse(42)), 42);
  // Zero and negative results are read as plain numbers, not as failures.
  EXPECT_EQ(ReadAddDllInfoAnswer(korvane::AddDllInfoResponse(0)), 0);
  EXPECT_EQ(ReadAddDllInfoAnswer(korvane::AddDllInfoResponse(-3)), -3);
  // try/catch is used instead of EXPECT_THROW so the exception text can be checked to carry the
  // fault's message.
  try {
    ReadAddDllInfoAnswer(korvane::SoapFault(korvane::SoapFaultCode::Receiver, "The report could not be stored."));
    FAIL() << "a fault is no answer";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("could not be stored"), std::string::npos) << e.what();
  }
}

TEST(SubmitSoap, MalformedAnswersFail) {
  const std::string ok = korvane::AddDllInfoResponse(7);
  const std::string soap11 =
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><AddDLLInfoResponse>"
      "<AddDLLInfoResult>1</AddDLLInfoResult></AddDLLInfoResponse></s:Body></s:Envelope>";
  auto withResult = [](const std::string& text) {
    return "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><AddDLLInfoResponse>"
           "<AddDLLInfoResult>" + text + "</AddDLLInfoResult></AddDLLInfoResponse></e:Body></e:Envelope>";
  };
  // Whitespace around the number is accepted.
  EXPECT_EQ(ReadAddDllInfoAnswer(withResult(" 5\n")), 5);
  // The rejected answers are: empty, an HTML error page, a truncated envelope, a SOAP 1.1
  // envelope, an empty result, trailing junk, a number too large, and a body without the response
  // element.
  const std::string cases[] = {
      "",
      "<html><body>Service Unavailable</body></html>",
      ok.substr(0, ok.size() / 2),
      soap11,
      withResult(""),
      withResult("1x"),
      withResult("99999999999"),
      "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body/></e:Envelope>",
  };
  for (const std::string& answer : cases) EXPECT_THROW(ReadAddDllInfoAnswer(answer), std::runtime_error) << answer;
}

TEST(SubmitSoap, TheServiceDescription) {
  // The address is passed to ServiceWsdl and should come back from the port.
  const TServiceDescription read = ReadServiceDescription(korvane::ServiceWsdl("http://127.0.0.1:5/Service.asmx"));
  EXPECT_EQ(read.Namespace, kNamespace);
  EXPECT_EQ(read.Address, "http://127.0.0.1:5/Service.asmx");
  // The SOAP action is the namespace followed by "AddDLLInfo".
  EXPECT_EQ(AddDllInfoAction(read.Namespace), kNamespace + "AddDLLInfo");

  // Only the SOAP 1.2 port of the service "Service" names the address.
  const TServiceDescription other = ReadServiceDescription(
      "<d:definitions xmlns:d=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:s=\"http://schemas.xmlsoap.org/wsdl/soap/\" "
      "targetNamespace=\"urn:x\"><d:service name=\"Service\"><d:port name=\"ServiceSoap12\">"
      "<s:address location=\"http://a/\"/></d:port></d:service></d:definitions>");
  EXPECT_EQ(other.Namespace, "urn:x");
  // The address element here sits in the wsdl/soap/ namespace, so no address is taken even though
  // the port is named ServiceSoap12. The target namespace is still read.
  EXPECT_EQ(other.Address, "");

  // The rejected inputs are: empty, a non-WSDL root, definitions without targetNamespace, and
  // unterminated XML.
  for (const char* bad : {"", "<html/>", "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\"/>", "<d:definitions"})
    EXPECT_THROW(ReadServiceDescription(bad), std::runtime_error) << bad;
}

TEST(SubmitSoap, TheAddressCalledLiesWhereTheDescriptionCameFrom) {
  const std::string wsdl = "http://Reports.Example:8080/Service.asmx?WSDL";
  const std::string submit = "http://reports.example:8080/Service.asmx";
  struct Case {
    const char* named;
    const char* called;
  } const cases[] = {
      {"http://reports.example:9000/other.asmx", "http://reports.example:9000/other.asmx"},
      {"HTTP://REPORTS.EXAMPLE/x", "HTTP://REPORTS.EXAMPLE/x"},
      {"https://reports.example/x", submit.c_str()},
      {"http://elsewhere.example/x", submit.c_str()},
      {"http://reports.example.elsewhere.example/x", submit.c_str()},
      {"http://reports.example@elsewhere.example/x", submit.c_str()},
      {"/Service.asmx", submit.c_str()},
      {"", submit.c_str()},
  };
  // The named address is kept only when its scheme and host match the WSDL address, ignoring case;
  // the port is not compared (9000 against 8080). Any other scheme or host, a longer host, a host
  // after "@", a relative path, or an empty value falls back to `submit`.
  for (const Case& c : cases) EXPECT_EQ(ChooseServiceAddress(wsdl, c.named, submit), c.called) << c.named;
}
