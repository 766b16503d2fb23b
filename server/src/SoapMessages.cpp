/*
 * Handles the missing-file report web service: parsing an incoming SOAP 1.2 AddDLLInfo request,
 * checking its fields and writing the response, fault and WSDL documents. ParseAddDllInfo returns
 * a SoapRequest holding either the decoded call or a fault code with a reason; the caller then
 * checks the call with IsAcceptableReport and answers with AddDllInfoResponse, or sends SoapFault
 * with the HTTP status from SoapFaultStatus. Every reply is written as text with the SOAP 1.2
 * envelope namespace. ServiceWsdl describes the same operation and parameter names that the parser
 * accepts.
 */
#include "SoapMessages.h"

#include <pugixml.hpp>

#include <sstream>

#include "MarkupText.h"
#include "XmlNames.h"

namespace korvane {
namespace {

constexpr std::string_view kSoap11Namespace = "http://schemas.xmlsoap.org/soap/envelope/";

// A refusal is a SoapRequest whose call stays empty; the caller tells success from refusal by that
// optional.
SoapRequest Refuse(SoapFaultCode code, std::string reason) {
  SoapRequest r;
  r.fault = code;
  r.reason = std::move(reason);
  return r;
}

}  // namespace

SoapRequest ParseAddDllInfo(std::string_view body) {
  pugi::xml_document doc;
  // Whitespace-only text is a value too (a description of blanks is filled in).
  const pugi::xml_parse_result parsed =
      doc.load_buffer(body.data(), body.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!parsed) return Refuse(SoapFaultCode::Sender, std::string("The request is not well-formed XML: ") + parsed.description());
  const pugi::xml_node envelope = doc.document_element();
  // Only the local name is checked here, so any prefix is accepted; the namespace decides the SOAP
  // version next.
  if (XmlLocalName(envelope) != "Envelope") return Refuse(SoapFaultCode::Sender, "The request is not a SOAP envelope.");
  const std::string_view envelopeNs = XmlNamespaceOf(envelope);
  // A SOAP 1.1 envelope gets its own message; both it and an unknown namespace are VersionMismatch
  // faults.
  if (envelopeNs == kSoap11Namespace)
    return Refuse(SoapFaultCode::VersionMismatch, "This service speaks SOAP 1.2 only.");
  if (envelopeNs != kSoap12Namespace) return Refuse(SoapFaultCode::VersionMismatch, "Unknown SOAP envelope namespace.");
  pugi::xml_node body12;
  // Header and other children are ignored; if several SOAP 1.2 Body elements appear, the last one
  // is used.
  for (pugi::xml_node child : envelope.children()) {
    if (child.type() == pugi::node_element && XmlLocalName(child) == "Body" && XmlNamespaceOf(child) == kSoap12Namespace)
      body12 = child;
  }
  if (!body12) return Refuse(SoapFaultCode::Sender, "The envelope has no Body.");
  const pugi::xml_node operation = FirstXmlElement(body12);
  // The first element inside the Body must be AddDLLInfo in the service namespace; anything after
  // it is not read.
  if (!operation || XmlLocalName(operation) != "AddDLLInfo" || XmlNamespaceOf(operation) != kServiceNamespace)
    return Refuse(SoapFaultCode::Sender, "The Body holds no AddDLLInfo request of this service.");
  AddDllInfoCall call;
  // Parameters are matched by local name only, in any order; a missing one stays an empty string
  // and a repeated one keeps its last text.
  for (pugi::xml_node part : operation.children()) {
    if (part.type() != pugi::node_element) continue;
    // A parameter holding child elements is refused rather than flattened.
    if (FirstXmlElement(part)) return Refuse(SoapFaultCode::Sender, "AddDLLInfo parameters are plain text.");
    const std::string_view name = XmlLocalName(part);
    std::string* field = name == "dllname" ? &call.dllName
                         : name == "os" ? &call.os
                         : name == "email" ? &call.email
                         : name == "description" ? &call.description
                         : nullptr;
    if (!field) return Refuse(SoapFaultCode::Sender, "Unknown AddDLLInfo parameter " + std::string(name) + ".");
    *field = part.text().get();
  }
  SoapRequest request;
  request.call = std::move(call);
  return request;
}

// Sizes are in bytes: the file name must be non-empty and at most 1024 bytes, like os and email,
// while the description may reach 65536 bytes.
bool IsAcceptableReport(const AddDllInfoCall& c) {
  return !c.dllName.empty() && c.dllName.size() <= 1024 && c.os.size() <= 1024 && c.email.size() <= 1024 &&
         c.description.size() <= 65536;
}

std::string AddDllInfoResponse(int64_t result) {
  std::ostringstream out;
  // The result is written as a plain decimal integer inside the response element of the service
  // namespace.
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      << "<soap:Envelope xmlns:soap=\"" << kSoap12Namespace << "\">\n"
      << "  <soap:Body>\n"
      << "    <AddDLLInfoResponse xmlns=\"" << kServiceNamespace << "\">\n"
      << "      <AddDLLInfoResult>" << result << "</AddDLLInfoResult>\n"
      << "    </AddDLLInfoResponse>\n"
      << "  </soap:Body>\n"
      << "</soap:Envelope>\n";
  return out.str();
}

std::string SoapFault(SoapFaultCode code, std::string_view reason) {
  // Any code other than VersionMismatch and Sender is written as soap:Receiver.
  const char* value = code == SoapFaultCode::VersionMismatch ? "soap:VersionMismatch"
                      : code == SoapFaultCode::Sender        ? "soap:Sender"
                                                             : "soap:Receiver";
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      << "<soap:Envelope xmlns:soap=\"" << kSoap12Namespace << "\">\n"
      << "  <soap:Body>\n"
      << "    <soap:Fault>\n"
      << "      <soap:Code><soap:Value>" << value << "</soap:Value></soap:Code>\n"
      << "      <soap:Reason><soap:Text xml:lang=\"en\">" << EscapeMarkup(reason) << "</soap:Text></soap:Reason>\n"
      << "    </soap:Fault>\n"
      << "  </soap:Body>\n"
      << "</soap:Envelope>\n";
  return out.str();
}

// Sender faults are the client's fault and give 400; VersionMismatch and Receiver give 500.
int SoapFaultStatus(SoapFaultCode code) { return code == SoapFaultCode::Sender ? 400 : 500; }

std::string ServiceWsdl(std::string_view endpoint) {
  const std::string ns(kServiceNamespace);
  std::ostringstream out;
  // All four parameters are declared optional (minOccurs 0), matching the parser, which leaves
  // absent ones empty.
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      << "<wsdl:definitions xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\"\n"
      << "    xmlns:soap12=\"http://schemas.xmlsoap.org/wsdl/soap12/\"\n"
      << "    xmlns:s=\"http://www.w3.org/2001/XMLSchema\"\n"
      << "    xmlns:tns=\"" << ns << "\" targetNamespace=\"" << ns << "\">\n"
      << "  <wsdl:types>\n"
      << "    <s:schema elementFormDefault=\"qualified\" targetNamespace=\"" << ns << "\">\n"
      << "      <s:element name=\"AddDLLInfo\">\n"
      << "        <s:complexType>\n"
      << "          <s:sequence>\n"
      << "            <s:element minOccurs=\"0\" maxOccurs=\"1\" name=\"dllname\" type=\"s:string\"/>\n"
      << "            <s:element minOccurs=\"0\" maxOccurs=\"1\" name=\"os\" type=\"s:string\"/>\n"
      << "            <s:element minOccurs=\"0\" maxOccurs=\"1\" name=\"email\" type=\"s:string\"/>\n"
      << "            <s:element minOccurs=\"0\" maxOccurs=\"1\" name=\"description\" type=\"s:string\"/>\n"
      << "          </s:sequence>\n"
      << "        </s:complexType>\n"
      << "      </s:element>\n"
      << "      <s:element name=\"AddDLLInfoResponse\">\n"
      << "        <s:complexType>\n"
      << "          <s:sequence>\n"
      << "            <s:element minOccurs=\"1\" maxOccurs=\"1\" name=\"AddDLLInfoResult\" type=\"s:int\"/>\n"
      << "          </s:sequence>\n"
      << "        </s:complexType>\n"
      << "      </s:element>\n"
      << "    </s:schema>\n"
      << "  </wsdl:types>\n"
      << "  <wsdl:message name=\"AddDLLInfoSoapIn\">\n"
      << "    <wsdl:part name=\"parameters\" element=\"tns:AddDLLInfo\"/>\n"
      << "  </wsdl:message>\n"
      << "  <wsdl:message name=\"AddDLLInfoSoapOut\">\n"
      << "    <wsdl:part name=\"parameters\" element=\"tns:AddDLLInfoResponse\"/>\n"
      << "  </wsdl:message>\n"
      << "  <wsdl:portType name=\"ServiceSoap\">\n"
      << "    <wsdl:operation name=\"AddDLLInfo\">\n"
      << "      <wsdl:input message=\"tns:AddDLLInfoSoapIn\"/>\n"
      << "      <wsdl:output message=\"tns:AddDLLInfoSoapOut\"/>\n"
      << "    </wsdl:operation>\n"
      << "  </wsdl:portType>\n"
      << "  <wsdl:binding name=\"ServiceSoap12\" type=\"tns:ServiceSoap\">\n"
      << "    <soap12:binding transport=\"http://schemas.xmlsoap.org/soap/http\"/>\n"
      << "    <wsdl:operation name=\"AddDLLInfo\">\n"
      << "      <soap12:operation soapAction=\"" << ns << "AddDLLInfo\" style=\"document\"/>\n"
      << "      <wsdl:input><soap12:body use=\"literal\"/></wsdl:input>\n"
      << "      <wsdl:output><soap12:body use=\"literal\"/></wsdl:output>\n"
      << "    </wsdl:operation>\n"
      << "  </wsdl:binding>\n"
      << "  <wsdl:service name=\"Service\">\n"
      << "    <wsdl:port name=\"ServiceSoap12\" binding=\"tns:ServiceSoap12\">\n"
      << "      <soap12:address location=\"" << EscapeMarkup(endpoint) << "\"/>\n"
      << "    </wsdl:port>\n"
      << "  </wsdl:service>\n"
      << "</wsdl:definitions>\n";
  return out.str();
}

}  // namespace korvane
