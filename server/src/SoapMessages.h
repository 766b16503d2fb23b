#pragma once
// The missing-file report service: one SOAP 1.2 document/literal operation,
// AddDLLInfo(dllname, os, email, description) -> int, of the service
// "Service" at its port "ServiceSoap12".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::string_view kServiceNamespace = "http://korvane.invalid/ws/";
inline constexpr std::string_view kSoap12Namespace = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr std::string_view kSoapContentType = "application/soap+xml; charset=utf-8";

struct AddDllInfoCall {
  std::string dllName;
  std::string os;
  std::string email;
  std::string description;
};

enum class SoapFaultCode { VersionMismatch, Sender, Receiver };

struct SoapRequest {
  std::optional<AddDllInfoCall> call;  // set for a well-formed AddDLLInfo
  SoapFaultCode fault = SoapFaultCode::Sender;
  std::string reason;                  // why the request was refused
};

SoapRequest ParseAddDllInfo(std::string_view body);

// Whether the call's fields can be stored: a file name is given and no field
// is longer than a report should be.
bool IsAcceptableReport(const AddDllInfoCall& call);

std::string AddDllInfoResponse(int64_t result);
std::string SoapFault(SoapFaultCode code, std::string_view reason);
int SoapFaultStatus(SoapFaultCode code);

// The service description; `endpoint` is the address of the port.
std::string ServiceWsdl(std::string_view endpoint);

}  // namespace korvane
