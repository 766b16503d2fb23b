#pragma once
// The messages of the missing-file report service without the transport:
// reading its WSDL document, choosing the address to call, building the
// AddDLLInfo request and reading its answer. Portable.
#include <string>
#include <string_view>

#include "SubmitRules.h"
#include "XmlEscape.h"

// What the WSDL document says of the service "Service", port "ServiceSoap12".
struct TServiceDescription {
  std::string Namespace;  // the target namespace; the request element belongs to it
  std::string Address;    // the port's soap12:address, empty when it has none
};

// Throws std::runtime_error when the text is no WSDL document with a target
// namespace.
TServiceDescription ReadServiceDescription(std::string_view wsdl);

// The address to post to: the WSDL's own when it lies on the scheme and host
// of the WSDL document itself, else the configured submission address (a
// document that names another host is not trusted to send reports there).
std::string ChooseServiceAddress(std::string_view wsdlUrl, std::string_view wsdlAddress,
                                 std::string_view submitUrl);

// The request's SOAP action: the namespace followed by "AddDLLInfo".
std::string AddDllInfoAction(std::string_view serviceNamespace);

// The SOAP 1.2 envelope of AddDLLInfo(dllname, os, email, description), every
// field escaped (EscapeXml).
std::string AddDllInfoEnvelope(std::string_view serviceNamespace, const TSubmitInput& input);

// The integer the service answered. Throws std::runtime_error on a SOAP
// fault (naming its reason) and on an answer that is not the AddDLLInfo
// response.
int ReadAddDllInfoAnswer(std::string_view answer);
