/*
 * Sends one missing-file report. It fetches and reads the service description, picks the address
 * to post to, builds a ServiceSoap client and posts the AddDLLInfo envelope. Every HTTP request
 * uses the same bound for connecting and for receiving. SubmitDllReport wraps the whole road so
 * that any exception becomes 0.
 */
#include "SubmitService.h"

#include <stdexcept>

#include "HttpText.h"
#include "SubmitSoap.h"

namespace {

THttpRequestSpec BoundedRequest(DWORD timeoutMs) {
  THttpRequestSpec spec;
  spec.ConnectTimeoutMs = timeoutMs;
  spec.ReceiveTimeoutMs = timeoutMs;
  return spec;
}

}  // namespace

ServiceSoap::ServiceSoap(std::string address, std::string serviceNamespace, DWORD timeoutMs)
    : FAddress(std::move(address)), FNamespace(std::move(serviceNamespace)), FTimeoutMs(timeoutMs) {}

int ServiceSoap::AddDLLInfo(const std::string& dllname, const std::string& os, const std::string& email,
                            const std::string& description) const {
  THttpRequestSpec spec = BoundedRequest(FTimeoutMs);
  spec.Verb = L"POST";
  // SOAP 1.2 carries the action in the content type.
  spec.Headers = "Content-Type: application/soap+xml; charset=utf-8; action=\"" + AddDllInfoAction(FNamespace) + "\"\r\n";
  spec.Body = AddDllInfoEnvelope(FNamespace, {dllname, os, email, description});
  return ReadAddDllInfoAnswer(FetchHttpText(FAddress, spec));
}

std::unique_ptr<ServiceSoap> GetServiceSoap(const TServiceAddresses& addresses, DWORD timeoutMs) {
  if (addresses.WsdlUrl.empty()) throw std::runtime_error("No service description address is configured.");
  const TServiceDescription description =
      ReadServiceDescription(FetchHttpText(addresses.WsdlUrl, BoundedRequest(timeoutMs)));
  // The description's port address is used only on the WSDL's own scheme and host; otherwise the
  // configured submission address is used, and if that is empty the call throws.
  std::string address = ChooseServiceAddress(addresses.WsdlUrl, description.Address, addresses.SubmitUrl);
  if (address.empty()) throw std::runtime_error("The service description names no address to call.");
  return std::make_unique<ServiceSoap>(std::move(address), description.Namespace, timeoutMs);
}

int SubmitDllReport(const TServiceAddresses& addresses, const TSubmitInput& input, DWORD timeoutMs) noexcept {
  try {
    return GetServiceSoap(addresses, timeoutMs)->AddDLLInfo(input.DllName, input.OS, input.Email, input.Description);
  } catch (...) {
    return 0;
  }
}
