/*
 * Builds and reads the XML of the AddDLLInfo exchange with pugixml. It reads the WSDL for the
 * target namespace and the SOAP 1.2 port address, and chooses between that address and the
 * configured one by comparing origins. It also writes the request envelope and takes the
 * whole-number result from the answer. Each read failure throws std::runtime_error naming what was
 * wrong.
 */
#include "SubmitSoap.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "TextUtils.h"
#include "XmlNames.h"

namespace {

constexpr std::string_view kSoap12Envelope = "http://www.w3.org/2003/05/soap-envelope";
constexpr std::string_view kWsdl = "http://schemas.xmlsoap.org/wsdl/";
constexpr std::string_view kWsdlSoap12 = "http://schemas.xmlsoap.org/wsdl/soap12/";

// Returns an empty node when nothing matches; pugixml then yields empty attribute values and text,
// which the callers treat as absent.
pugi::xml_node Child(const pugi::xml_node& parent, std::string_view ns, std::string_view local) {
  for (pugi::xml_node child : parent.children())
    if (IsXmlElement(child, ns, local)) return child;
  return {};
}

void Load(pugi::xml_document& doc, std::string_view text, const char* what) {
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) throw std::runtime_error(std::string(what) + " is not well-formed XML: " + parsed.description());
}

// Scheme and host of an absolute address, lower-case; false for anything else.
bool SplitOrigin(std::string_view url, std::string& scheme, std::string& host) {
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  scheme = LowerAscii(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  // A bracketed IPv6 host keeps its brackets, so its colons are not read as a port separator.
  if (!rest.empty() && rest.front() == '[') {
    const size_t close = rest.find(']');
    if (close == std::string_view::npos) return false;
    rest = rest.substr(0, close + 1);
  } else {
    rest = rest.substr(0, rest.find(':'));
  }
  host = LowerAscii(rest);
  return !host.empty();
}

}  // namespace

TServiceDescription ReadServiceDescription(std::string_view wsdl) {
  pugi::xml_document doc;
  Load(doc, wsdl, "The service description");
  const pugi::xml_node definitions = doc.document_element();
  if (!IsXmlElement(definitions, kWsdl, "definitions")) throw std::runtime_error("The service description is no WSDL document.");
  TServiceDescription description;
  description.Namespace = definitions.attribute("targetNamespace").value();
  if (description.Namespace.empty()) throw std::runtime_error("The service description names no target namespace.");
  for (pugi::xml_node service : definitions.children()) {
    // Only the service "Service" with its port "ServiceSoap12" counts; the first such port ends
    // the search, even when it holds no address element.
    if (!IsXmlElement(service, kWsdl, "service") || std::string_view(service.attribute("name").value()) != "Service") continue;
    for (pugi::xml_node port : service.children()) {
      if (!IsXmlElement(port, kWsdl, "port") || std::string_view(port.attribute("name").value()) != "ServiceSoap12") continue;
      description.Address = Child(port, kWsdlSoap12, "address").attribute("location").value();
      return description;
    }
  }
  // Without that port the address stays empty, which ChooseServiceAddress replaces with the
  // submission address.
  return description;
}

std::string ChooseServiceAddress(std::string_view wsdlUrl, std::string_view wsdlAddress, std::string_view submitUrl) {
  std::string wsdlScheme, wsdlHost, scheme, host;
  // Origins compare after lower-casing, so differing case or ports still match.
  if (SplitOrigin(wsdlUrl, wsdlScheme, wsdlHost) && SplitOrigin(wsdlAddress, scheme, host) && scheme == wsdlScheme &&
      host == wsdlHost)
    return std::string(wsdlAddress);
  return std::string(submitUrl);
}

std::string AddDllInfoAction(std::string_view serviceNamespace) {
  // Plain concatenation: no separator is added between namespace and operation name.
  return std::string(serviceNamespace) + "AddDLLInfo";
}

std::string AddDllInfoEnvelope(std::string_view serviceNamespace, const TSubmitInput& input) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<soap12:Envelope xmlns:soap12=\"";
  xml += kSoap12Envelope;
  xml += "\"><soap12:Body><AddDLLInfo xmlns=\"" + EscapeXml(serviceNamespace) + "\">";
  // The namespace and every value are XML-escaped; the elements follow in the order dllname, os,
  // email, description.
  const std::pair<const char*, const std::string*> parts[] = {
      {"dllname", &input.DllName}, {"os", &input.OS}, {"email", &input.Email}, {"description", &input.Description}};
  for (const auto& [name, value] : parts) xml += std::string("<") + name + ">" + EscapeXml(*value) + "</" + name + ">";
  xml += "</AddDLLInfo></soap12:Body></soap12:Envelope>\n";
  return xml;
}

int ReadAddDllInfoAnswer(std::string_view answer) {
  pugi::xml_document doc;
  Load(doc, answer, "The service's answer");
  const pugi::xml_node envelope = doc.document_element();
  if (!IsXmlElement(envelope, kSoap12Envelope, "Envelope")) throw std::runtime_error("The service's answer is no SOAP 1.2 envelope.");
  const pugi::xml_node body = FirstXmlElement(Child(envelope, kSoap12Envelope, "Body"));
  if (IsXmlElement(body, kSoap12Envelope, "Fault")) {
    // The fault's Reason/Text is reported; missing parts read as empty and give the generic
    // wording.
    const std::string reason = Child(Child(body, kSoap12Envelope, "Reason"), kSoap12Envelope, "Text").text().get();
    throw std::runtime_error("The service refused the report: " + (reason.empty() ? std::string("no reason given") : reason));
  }
  if (!body || XmlLocalName(body) != "AddDLLInfoResponse")
    throw std::runtime_error("The service's answer holds no AddDLLInfo response.");
  pugi::xml_node result;
  // Matched by local name only, so any prefix is accepted; the last match wins.
  for (pugi::xml_node child : body.children())
    if (child.type() == pugi::node_element && XmlLocalName(child) == "AddDLLInfoResult") result = child;
  std::string_view text = result.text().get();
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // After trimming, " 42 " gives 42, while "42x", an empty text or a missing result element
  // throws.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!result || text.empty() || error != std::errc() || end != text.data() + text.size())
    throw std::runtime_error("The service's answer holds no whole number as its result.");
  return value;
}
