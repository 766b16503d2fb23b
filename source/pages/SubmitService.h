#pragma once
// The client of the maker's missing-file report service: one SOAP 1.2
// operation, AddDLLInfo, over WinInet. The service is found through its WSDL
// document; its port's address is used only when it lies on the document's
// own scheme and host, else the configured submission address.
#include <windows.h>

#include <memory>
#include <string>

#include "SubmitRules.h"

// Where the service is described and where to post when the description
// names another host.
struct TServiceAddresses {
  std::string WsdlUrl;
  std::string SubmitUrl;
};

// The service's operations (the port type "ServiceSoap").
class ServiceSoap {
 public:
  // Bounds connecting and each wait for data: a silent service gives up
  // after this long rather than holding the sender for ever.
  static constexpr DWORD kTimeoutMs = 30000;

  ServiceSoap(std::string address, std::string serviceNamespace, DWORD timeoutMs = kTimeoutMs);

  // The service's answer (above 0: the report was taken). Throws
  // std::runtime_error on a transport failure, a status other than 2xx, a
  // SOAP fault or an answer that is not the operation's response.
  int AddDLLInfo(const std::string& dllname, const std::string& os, const std::string& email,
                 const std::string& description) const;

  const std::string& Address() const { return FAddress; }
  const std::string& Namespace() const { return FNamespace; }

 private:
  std::string FAddress;
  std::string FNamespace;
  DWORD FTimeoutMs;
};

// Reads the service description (service "Service", port "ServiceSoap12")
// and makes the client. Throws std::runtime_error when the description cannot
// be fetched or read, or no address is left to call.
std::unique_ptr<ServiceSoap> GetServiceSoap(const TServiceAddresses& addresses,
                                            DWORD timeoutMs = ServiceSoap::kTimeoutMs);

// Sends one report; any failure on the way gives 0. Each request runs on a
// worker under the request watchdog; on a thread with windows the wait
// processes their messages, so they keep painting while the service is slow.
int SubmitDllReport(const TServiceAddresses& addresses, const TSubmitInput& input,
                    DWORD timeoutMs = ServiceSoap::kTimeoutMs) noexcept;

